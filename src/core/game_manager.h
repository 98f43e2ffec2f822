#pragma once
// The run scene's manager: tuning values of the runner and the track, the power-up durations read
// at scene start, and the start and end of a run.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace ld {

class GameManager : public engine::Component {
 public:
  static inline GameManager* instance = nullptr;

  glm::vec4 platformCurveAmount{0.0f};
  // The curve the track is built for; reduced motion holds platformCurveAmount straight instead.
  glm::vec4 trackCurve{0.0f};
  float MagnetpowerDuration = 0.0f;
  float JetPackPowerDuration = 0.0f;
  float MultiplierDuration = 0.0f;
  // x of lanes 0 (left), 1, 2 (right). A fixed-size array: the runner indexes it by lane number.
  std::array<float, 3> lanePositions{-3.0f, 0.0f, 3.0f};
  float jumpHeight = 40.0f;
  float gravity = 120.0f;
  float jetPackHeight = 30.0f;
  float playerStartSpeed = 50.0f;
  float speedBoostDueToJetPack = 2.0f;
  float playerLeftRightSpeed = 30.0f;
  float gapBetweenCoins = 6.0f;
  std::int32_t numberOfUpperCoins = 0;
  std::vector<engine::GameObject*> _SantaGirl;
  std::vector<engine::GameObject*> _GameOverCharacters;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartGame();
  void GameIsOver();
  void GameOver();

  // How many coins a flight lays for a given flight duration (100, 250 or 400).
  static std::int32_t UpperCoinsFor(float jetPackPowerDuration);

  LD_NAMED_METHODS(LD_NAMED(GameManager, StartGame), LD_NAMED(GameManager, GameIsOver),
                   LD_NAMED(GameManager, GameOver))
};

}  // namespace ld
