/*
 * Builds the common shell of a menu screen under the canvas and returns pointers into it, so a
 * screen's own builder only has to fill `content`. The backdrop is made first so the later parts
 * lie over it, and the choice about balances decides how far down the content column starts.
 */
#include "scenes/main_menu/screen_frame.h"

#include "core/game_texts.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/main_menu/menu_style.h"
#include "scenes/ui_icons.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

using namespace ui;

ScreenFrame BuildScreenFrame(const std::string& name, engine::Transform* canvas,
                             const std::string& title, MenuScreenSwitcher& switcher,
                             ScreenFrameOptions options) {
  ScreenFrame frame;
  engine::GameObject& root = Stretched(name, canvas);
  frame.root = &root;
  // The backdrop takes presses, so nothing of the 3D stage or another panel reacts through it.
  auto& backdrop =
      Panel(name + " Backdrop", &root.transform(), kCenter, {0, 0}, {0, 0}, menu_style::kBackdrop);
  backdrop.GetComponent<engine::RectTransform>()->Stretch();
  backdrop.raycastTarget = true;

  frame.back = &PushButton(name + " Back", &root.transform(), kTopLeft, {24, -28}, {170, 88},
                           menu_style::kBackButton, Texts::String(TextId::Back), 34.0f, 0.0f,
                           menu_style::kFlat);
  frame.back->AddListener(switcher, "Back");
  Label(name + " Title", &root.transform(), kTop, {0, -120}, {660, 90}, title, 64.0f,
        menu_style::kTitle, engine::TextAnchor::MiddleCenter, true);

  // Stays at 230 without balances, and then `coins` and `gems` stay null; the pills push it to
  // 320.
  float top = 230.0f;  // reference pixels from the top to the contents
  if (options.balances) {
    frame.coins = &Counter((name + " Coins").c_str(), &root.transform(), kTop, {-128, -220}, false);
    frame.gems = &Counter((name + " Gems").c_str(), &root.transform(), kTop, {128, -220}, true);
    top = 320.0f;
  }

  engine::GameObject& content = engine::CreateObject(name + " Content", &root.transform());
  auto& rect = content.AddComponent<engine::RectTransform>();
  // Phone-wide, centred, from `top` down to a bottom margin.
  constexpr float kBottomMargin = 24.0f;
  rect.anchorMin = {0.5f, 0.0f};
  rect.anchorMax = {0.5f, 1.0f};
  rect.pivot = {0.5f, 0.5f};
  // The vertical anchors span the parent, so the height is the parent's less both margins, and the
  // offset shifts the centre by half their difference. On a 1280 tall canvas with top 320, the
  // height is 936 and the centre moves down 148, leaving 24 below.
  rect.sizeDelta = {kScreenContentWidth, -(top + kBottomMargin)};
  rect.anchoredPosition = {0.0f, (kBottomMargin - top) * 0.5f};
  frame.content = &content.transform();
  return frame;
}

}  // namespace ld::scenes
