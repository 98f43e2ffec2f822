#include "scenes/game_play/game_play_scene.h"

#include <cmath>

#include "audio/run_sounds.h"
#include "audio/sound_fx_manager.h"
#include "core/first_run_hints.h"
#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/services/desktop_host.h"
#include "player/camera_follow_script.h"
#include "player/swipe_control.h"
#include "progress/data_manager.h"
#include "scenes/game_play/game_over_stage.h"
#include "scenes/game_play/pause_panel.h"
#include "scenes/game_play/run_hud.h"
#include "scenes/game_play/runner_rig.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/replay_controls.h"
#include "scenes/track/track_scene.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

namespace {

// The first run's hints: a card a little below the middle of the screen, between the obstacle
// coming near and the runner, clear of the HUD at the top. It takes no presses.
void BuildFirstRunHints(engine::Transform* canvas) {
  engine::Image& card = ui::Panel("First Run Hint", canvas, ui::kCenter, {0, -100}, {640, 100},
                                  kit::Rgb(0x10182e, 0.85f), 30.0f);
  engine::Text& text =
      ui::Label("First Run Hint Text", &card.transform(), ui::kCenter, {0, 0}, {620, 92}, "", 38.0f,
                kit::Rgb(0xffd54f), engine::TextAnchor::MiddleCenter, true);
  auto& hints = engine::CreateObject("First Run Hints", canvas).AddComponent<FirstRunHints>();
  hints.panel = &card.gameObject();
  hints.text = &text;
}

// Lanes 3 units apart: wide enough to read at a glance behind the runner, and at the sideways speed
// of 30 units a second one lane change takes a tenth of a second.
constexpr float kLaneSpacing = 3.0f;

// High behind the runner, looking down the track: the far track is spread over the upper half of
// the screen, so what comes next reads early, and the camera sees over the trains' roofs. High and
// steep enough that a jump at its full height (6.7 units) keeps the runner in the lower half, under
// the lanes ahead (the camera keeps to the standing height during a jump).
constexpr glm::vec3 kCameraOffset{0.0f, 16.0f, -13.0f};
constexpr float kCameraPitchDegrees = 31.0f;
constexpr float kFieldOfView = 56.0f;

// The game-over figure stands this far in front of the camera, in the band of the screen between
// the objectives and the results card (fractions of the half height above the centre, from the
// panel's layout), sized to fill it with its arms raised.
constexpr float kStageDistance = 6.5f;
constexpr float kStageBandBottom = 0.29f;
constexpr float kStageBandTop = 0.69f;

engine::AudioSource& Source(engine::Transform* parent, const char* name, std::string_view clip,
                            float volume, bool loop = false) {
  auto& object = engine::CreateObject(name, parent);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = sounds::Get(*engine::Engine::current(), clip);
  source.loop = loop;
  source.SetVolume(volume);
  return source;
}

SoundFxManager& BuildSounds() {
  auto& root = engine::CreateObject("SoundFxManager");
  auto& fx = root.AddComponent<SoundFxManager>();
  engine::Transform* t = &root.transform();
  fx.gameMusic = &Source(t, "gameMusic", sounds::kRunMusic, 0.55f, true);
  fx.gameMusic->playOnAwake = true;  // the run music starts with the scene
  fx.buttonTapSound = &Source(t, "buttonTapSound", sounds::kButtonTap, 0.9f);
  fx.jumpSound = &Source(t, "jumpSound", sounds::kJump, 0.7f);
  fx.coinCollectSound = &Source(t, "coinCollectSound", sounds::kCoin, 0.6f);
  fx.gameOverSound = &Source(t, "gameOverSound", sounds::kGameOver, 0.9f);
  fx.whopSound = &Source(t, "whopSound", sounds::kWhop, 1.0f);
  fx.gameOverMenuSound = &Source(t, "gameOverMenuSound", sounds::kGameOverMenu, 0.8f);
  fx._ButtonClickSound = sounds::Get(*engine::Engine::current(), sounds::kButtonClick);
  return fx;
}

void SetTheSky(engine::Engine& engine) {
  engine::RenderSettings& sky = engine.renderSettings();
  sky.lightDirection = {-0.35f, -1.0f, 0.45f};
  sky.lightColor = {1.0f, 0.96f, 0.88f};
  sky.ambientColor = {0.5f, 0.55f, 0.66f};
  sky.fogColor = {0.62f, 0.8f, 0.98f};
  sky.fogStart = 70.0f;
  sky.fogEnd = 240.0f;
}

}  // namespace

void BuildGamePlay() {
  engine::Engine& engine = *engine::Engine::current();
  // However the run was entered (a restart from a frozen pause included), its clock runs from the
  // first frame, before any component wakes.
  engine::Time::SetTimeScale(1.0f);
  SetTheSky(engine);
  sounds::RegisterAll(engine);

  // The saved data must be live in every scene; one kept from an earlier scene wins over this one.
  engine::CreateObject("DataManager").AddComponent<DataManager>();
  SoundFxManager& fx = BuildSounds();

  auto& managerObject = engine::CreateObject("GameManager");
  GameManager& manager = managerObject.AddComponent<GameManager>();
  manager.lanePositions = {-kLaneSpacing, 0.0f, kLaneSpacing};
  manager.platformCurveAmount = {0.0f, 0.0f, 0.0f, 0.0f};

  RunnerRig runner = BuildRunner({manager.lanePositions[1], 0.0f, 0.0f});
  manager._SantaGirl = runner.characters;

  auto& camera = engine::CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().localPosition = runner.root->transform().localPosition + kCameraOffset;
  camera.transform().SetLocalEulerAngles({kCameraPitchDegrees, 0.0f, 0.0f});
  auto& lens = camera.AddComponent<engine::Camera>();
  lens.fieldOfView = kFieldOfView;
  lens.farClip = 320.0f;
  lens.backgroundColor = {0.55f, 0.76f, 0.98f, 1.0f};
  camera.AddComponent<CameraFollowScript>();

  // The host sends the rewarded reply to this object by name.
  RunHud hud = BuildRunHud(std::string(services::kRewardReplyObject).c_str());
  for (engine::Button* button : {hud.restart, hud.mainMenu, hud.doubleGems, hud.pause})
    button->AddListener(fx, "ButtonClickSound");
  // In the run the direction keys and the gamepad play swipes; the pause button is the back key's.
  hud.pause->focusable = false;
  BuildReplayMark(&hud.gui->transform());
  BuildFirstRunHints(&hud.gui->transform());

  // The game-over figure stands in front of the camera, small enough to cheer in the band between
  // the objectives and the results card, once the panel is up.
  const float halfHeight = kStageDistance * std::tan(glm::radians(kFieldOfView * 0.5f));
  auto& stage = kit::Node("Game Over Stage", &camera.transform(),
                          {0.0f, halfHeight * kStageBandBottom, kStageDistance},
                          {-kCameraPitchDegrees, 180.0f, 0.0f});
  auto& stageContent = kit::Node("Game Over Characters", &stage.transform(), {0, 0, 0});
  stageContent.transform().localScale =
      glm::vec3(halfHeight * (kStageBandTop - kStageBandBottom) / kGameOverHeight);
  auto& stageScript = stage.AddComponent<GameOverStage>();
  stageScript.panel = hud.gui->gameOverScreenPrefab;
  stageScript.content = &stageContent;
  manager._GameOverCharacters = BuildGameOverCharacters(&stageContent.transform());

  engine::CreateObject("SwipeControl").AddComponent<SwipeControl>();
  PausePanel pause = BuildPausePanel(*hud.controls);
  hud.pause->AddListener(*pause.script, "GamePause");
  pause.script->beforeTheStart = {hud.gui->tapToStart, hud.gui->Loading};
  for (engine::Button* button : {pause.resume, pause.restart, pause.mainMenu})
    button->AddListener(fx, "ButtonClickSound");

  BuildTrack();
}

}  // namespace ld::scenes
