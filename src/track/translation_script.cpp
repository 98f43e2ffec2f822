#include "track/translation_script.h"

#include <cmath>

#include "platform/engine/random.h"
#include "platform/engine/render.h"

namespace ld {

void TranslationScript::Start() {
  if (randomDirection && engine::Random::value() < 0.5f) direction = -direction;
  initialPoint = {transform().localPosition.x, transform().localPosition.y};
  angle *= -0.017453292f;
}

void TranslationScript::FixedUpdate() {
  if (!translate) return;
  radius += static_cast<float>(direction) * speed / 300.0f;
  if (std::fabs(radius) >= distance) {
    ++counter;
    if (startFromBeginning)
      if (auto* renderer = GetComponent<engine::MeshRenderer>())
        // A shown prop hides at a reversal; a hidden one shows again only at every sixth.
        renderer->SetEnabled(!renderer->enabled() && counter % 6 == 0);
    direction = -direction;
  }
  glm::vec3& p = transform().localPosition;
  p = {initialPoint.x + radius * std::cos(angle), initialPoint.y + radius * std::sin(angle), p.z};
}

}  // namespace ld
