/*
 * Builds a yes/no card over the menu: a root that fills the canvas holds a dimming shade, then the
 * card with its two texts and two buttons. The builder attaches no listeners, so whoever receives
 * the struct wires accept and refuse and shows the root.
 */
#include "scenes/main_menu/sign_in_prompt.h"
#include "core/game_texts.h"

#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

using namespace ui;
namespace style = menu_style;

SignInPrompt BuildSignInPrompt(engine::Transform* canvas) {
  SignInPrompt prompt;
  engine::GameObject& root = Stretched("Sign In Prompt", canvas);
  prompt.root = &root;
  // The menu stays in sight, dimmed; presses go to the question only.
  auto& shade =
      Panel("Sign In Shade", &root.transform(), kCenter, {0, 0}, {0, 0}, kit::Rgb(0x05070f, 0.6f));
  // The panel is created with zero size, so this stretch is what gives the shade its area.
  shade.GetComponent<engine::RectTransform>()->Stretch();
  shade.raycastTarget = true;
  auto& card =
      Panel("Sign In Card", &root.transform(), kCenter, {0, 0}, {600, 420}, style::kCard, 36);
  engine::Transform* c = &card.transform();
  Label("Sign In Title", c, kTop, {0, -36}, {540, 70}, Texts::String(TextId::SignInTitle), 56.0f,
        style::kTitle, engine::TextAnchor::MiddleCenter, true);
  Label("Sign In Text", c, kTop, {0, -118}, {520, 130}, Texts::String(TextId::SignInQuestion),
        30.0f, style::kText, engine::TextAnchor::MiddleCenter, false);
  // The centres are 264 apart and each button is 240 wide, which leaves a gap of 24.
  prompt.accept = &PushButton("Sign In Accept", c, kBottom, {-132, 44}, {240, 100}, style::kStart,
                              Texts::String(TextId::SignIn), 36.0f, 0.0f, style::kFlat);
  prompt.refuse =
      &PushButton("Sign In Refuse", c, kBottom, {132, 44}, {240, 100}, style::kBackButton,
                  Texts::String(TextId::NotNow), 36.0f, 0.0f, style::kFlat);
  root.SetActive(false);
  return prompt;
}

}  // namespace ld::scenes
