#pragma once
// A second, text-only game-over popup: the run's score as 3D text ("Score", a line break, the
// number), with restart and main-menu buttons that ask for no advert and count no event. No scene
// uses it by default; a scene that wants it carries it.
#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ui.h"

namespace ld {

class GameOverPopupScript : public engine::Component {
 public:
  static inline GameOverPopupScript* instance = nullptr;

  engine::TextMesh* scoreText = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void RestartButtonClicked();
  void MainMenuButtonClicked();

  glm::vec3 position() const { return displayPosition; }

  LD_NAMED_METHODS(LD_NAMED(GameOverPopupScript, RestartButtonClicked),
                   LD_NAMED(GameOverPopupScript, MainMenuButtonClicked))

 private:
  glm::vec3 displayPosition{0.0f};
};

}  // namespace ld
