/*
 * Asks a callback for a line of text each frame and shows or hides a band to match.
 * BuildSaveNotice makes the canvas, band and label, gives the component on the canvas root
 * pointers to them, and leaves the band hidden until Update gets a non-empty text.
 */
#include "scenes/save_notice.h"

#include <utility>

#include "platform/engine/engine.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {
// Above every scene's canvases (theirs are 0 to a few).
constexpr int kNoticeSortingOrder = 1000;
}  // namespace

void SaveNotice::Update() {
  std::string now = message ? message() : std::string();
  const bool show = !now.empty();
  // The band is a child of the root, so switching it leaves the object that carries this component
  // active.
  if (band && band->activeSelf() != show) band->SetActive(show);
  if (show && text && text->text != now) text->text = std::move(now);
}

SaveNotice& BuildSaveNotice(std::function<std::string()> message) {
  engine::GameObject& root = ui::RootCanvas("Save Notice");
  root.GetComponent<engine::Canvas>()->sortingOrder = kNoticeSortingOrder;
  engine::Image& band = ui::Panel("Save Notice Band", &root.transform(), ui::kBottom, {0.0f, 0.0f},
                                  {720.0f, 50.0f}, glm::vec4(0.55f, 0.08f, 0.06f, 0.92f));
  engine::Text& text =
      ui::Label("Save Notice Text", &band.transform(), ui::kCenter, {0.0f, 0.0f}, {700.0f, 44.0f},
                "", 24.0f, glm::vec4(1.0f), engine::TextAnchor::MiddleCenter, true);
  auto& notice = root.AddComponent<SaveNotice>();
  notice.message = std::move(message);
  notice.band = &band.gameObject();
  notice.text = &text;
  band.gameObject().SetActive(false);
  engine::DontDestroyOnLoad(root);
  return notice;
}

}  // namespace ld::scenes
