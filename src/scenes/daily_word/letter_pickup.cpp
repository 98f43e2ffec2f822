#include "scenes/daily_word/letter_pickup.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/physics.h"
#include "platform/engine/time.h"
#include "scenes/daily_word/letter_glyphs.h"
#include "scenes/game_play/scene_kit.h"
#include "track/destroy_power_up.h"

namespace ld::scenes {

namespace {

using engine::MeshShape;
using kit::Rgb;

constexpr float kCell = 0.34f;   // one cell of the glyph, in world units
constexpr float kDepth = 0.42f;  // the letter's thickness
constexpr float kSwayDegrees = 28.0f;

// Turns the letter a little to and fro, so it reads as solid without ever showing its edge.
class LetterSway : public engine::Component {
 public:
  void Update() override {
    const float t = engine::Time::time();
    transform().SetLocalEulerAngles({0.0f, kSwayDegrees * std::sin(t * 2.2f), 0.0f});
  }
};

struct LetterLook {
  std::shared_ptr<engine::Material> face = kit::Paint("letter gold", Rgb(0xffc928), 0.35f);
  std::shared_ptr<engine::Material> edge = kit::Paint("letter edge", Rgb(0xc2410c));
  std::shared_ptr<engine::Material> glow = kit::Paint("letter glow", Rgb(0xfde68a, 0.55f), 1.0f);
};

engine::GameObject& BuildLetter(char letter, const LetterLook& look) {
  engine::GameObject& root = engine::CreateObject(std::string("Letter ") + letter);
  root.tag = "Alphabet";
  auto& trigger = root.AddComponent<engine::Collider>();
  trigger.isTrigger = true;
  trigger.center = {0.0f, -kLetterDrop, 0.0f};
  trigger.size = {2.4f, 3.0f, 1.6f};

  engine::GameObject& model = kit::Node("Letter Model", &root.transform(), {0, -kLetterDrop, 0});
  model.AddComponent<LetterSway>();
  const Glyph& glyph = GlyphOf(letter);
  // One block per run of filled cells in a row: few shapes, the same letter.
  for (int row = 0; row < kGlyphRows; ++row) {
    for (int col = 0; col < kGlyphColumns;) {
      if (!GlyphCell(glyph, col, row)) {
        ++col;
        continue;
      }
      int end = col;
      while (end < kGlyphColumns && GlyphCell(glyph, end, row)) ++end;
      const float width = static_cast<float>(end - col) * kCell;
      const float x = (static_cast<float>(col + end) * 0.5f - kGlyphColumns * 0.5f) * kCell;
      const float y = (kGlyphRows * 0.5f - static_cast<float>(row) - 0.5f) * kCell;
      kit::Shape("Stroke", &model.transform(), MeshShape::Box, {x, y, 0.0f}, {width, kCell, kDepth},
                 look.face);
      // A darker back plate gives the letter a rim from every angle of the sway.
      kit::Shape("Rim", &model.transform(), MeshShape::Box, {x, y, 0.12f},
                 {width + 0.08f, kCell + 0.08f, kDepth}, look.edge);
      col = end;
    }
  }
  kit::Shape("Glow", &root.transform(), MeshShape::Cylinder, {0.0f, -kLetterDrop - 1.55f, 0.0f},
             {2.2f, 0.05f, 2.2f}, look.glow);
  kit::Node("Remove When Passed", &root.transform(), {0, 0, 0}).AddComponent<DestroyPowerUp>();
  return root;
}

}  // namespace

engine::ObjectTemplate LetterPickupTemplate(char letter) {
  auto look = std::make_shared<const LetterLook>();
  return {std::string("Letter ") + letter,
          [letter, look]() -> engine::GameObject& { return BuildLetter(letter, *look); }};
}

}  // namespace ld::scenes
