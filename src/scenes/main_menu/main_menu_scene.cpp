#include "scenes/main_menu/main_menu_scene.h"

#include "audio/run_sounds.h"
#include "audio/sound_manager.h"
#include "platform/engine/engine.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/main_menu/main_menu_placeholder.h"
#include "scenes/main_menu/sound_icons.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

void BuildMainMenu() {
  using kit::Rgb;
  engine::RenderSettings& settings = engine::Engine::current()->renderSettings();
  settings = engine::RenderSettings{};  // the settings outlive scene loads
  settings.fogColor = glm::vec3(Rgb(0x2a3f6b));
  settings.fogStart = 15.0f;
  settings.fogEnd = 90.0f;
  engine::GameObject& cameraObject = engine::CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().localPosition = {0.0f, 4.0f, -10.0f};
  cameraObject.transform().SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
  cameraObject.AddComponent<engine::Camera>().backgroundColor = Rgb(0x2a3f6b);

  // A strip of track under the title, so the menu is not an empty void.
  engine::GameObject& stage = kit::Node("Stage", nullptr, {0.0f, 0.0f, 0.0f});
  auto ground = kit::Paint("MenuGround", Rgb(0x6b7f95));
  kit::Shape("Ground", &stage.transform(), engine::MeshShape::Box, {0, -0.5f, 40}, {10, 1, 100},
             ground);
  auto rail = kit::Paint("MenuRail", Rgb(0xc9a15b));
  for (float x : {-1.6f, 1.6f})
    kit::Shape("Rail", &stage.transform(), engine::MeshShape::Box, {x, 0.05f, 40},
               {0.15f, 0.1f, 100}, rail);

  engine::GameObject& canvas = ui::RootCanvas("Canvas");
  auto& menu = canvas.AddComponent<MainMenuPlaceholder>();
  ui::Label("Title", &canvas.transform(), {0.5f, 0.78f}, {0, 0}, {680, 160}, "Lane Dash", 110.0f,
            Rgb(0xffd45e), engine::TextAnchor::MiddleCenter, true);
  const ui::ButtonFace flat{.cornerRadius = 24.0f, .lip = false};
  auto& play = ui::PushButton("Play Button", &canvas.transform(), {0.5f, 0.42f}, {0, 0}, {420, 130},
                              Rgb(0x3fbf5f), "开始", 60.0f, 0.0f, flat);
  play.AddListener(menu, "PlayGame");
  auto& sample = ui::PushButton("Sample Button", &canvas.transform(), {0.5f, 0.28f}, {0, 0},
                                {300, 90}, Rgb(0x5b7fd6), "sample", 36.0f, 0.0f, flat);
  sample.AddListener(menu, "OpenSample");

  // The menu music and the sound toggle (the saved flag silences the run too).
  engine::GameObject& soundObject = engine::CreateObject("SoundManager");
  auto& sound = soundObject.AddComponent<_SoundManager>();
  auto& music = soundObject.AddComponent<engine::AudioSource>();
  music.clip = sounds::Get(*engine::Engine::current(), sounds::kMenuMusic);
  music.loop = true;
  music.playOnAwake = true;
  music.SetVolume(0.5f);
  sound.MainMenuAudioSource = &music;
  sound.ButtonClickClip = sounds::Get(*engine::Engine::current(), sounds::kButtonClick);
  sound.MusicOnSprite = SoundOnIcon();
  sound.MusicOffSprite = SoundOffIcon();
  auto& toggle = ui::PushButton("Music Button", &canvas.transform(), ui::kTopRight, {-30, -30},
                                {290, 90}, Rgb(0x33496f), "", 34.0f, 0.0f, flat);
  engine::Image& icon =
      ui::Panel("Music Icon", &toggle.transform(), ui::kLeft, {22, 0}, {64, 64}, glm::vec4(1.0f));
  sound.MusicOnImage = &icon;
  sound.MusicOnText =
      &ui::Label("Music Label", &toggle.transform(), ui::kRight, {-16, 0}, {190, 80}, "", 34.0f,
                 glm::vec4(1.0f), engine::TextAnchor::MiddleCenter, true);
  toggle.AddListener(sound, "Play_One_Shot_Clip");
  toggle.AddListener(sound, "Mute_Resume_Music");
}

}  // namespace ld::scenes
