/*
 * Puts the whole sample scene together in one call: render settings and camera, a striped track
 * with shapes and far trains, then a canvas with labels, a bar, a dial and a beep button.
 * Materials are made once and shared where several shapes look alike. After the build, movement
 * comes from the components attached here, and the button's counter is wired last, when the text
 * and audio source it points to exist. An engine must be current before the call.
 */
#include "scenes/sample/sample_scene.h"
#include "core/game_texts.h"

#include "core/android_script.h"

#include "platform/engine/engine.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/sample/sample_components.h"
#include "scenes/ui_kit.h"

namespace ld::scenes {

void BuildSample() {
  using engine::MeshShape;
  using kit::Rgb;
  engine::Engine& engine = *engine::Engine::current();
  engine::RenderSettings& settings = engine.renderSettings();
  settings = engine::RenderSettings{};  // the settings outlive scene loads
  settings.fogColor = {0.72f, 0.84f, 0.96f};
  settings.fogStart = 30.0f;
  settings.fogEnd = 140.0f;

  // --- build ---------------------------------------------------------------------------------
  engine::GameObject& cameraObject = engine::CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().localPosition = {0.0f, 5.0f, -9.0f};
  cameraObject.transform().SetLocalEulerAngles({14.0f, 0.0f, 0.0f});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  // The background repeats the fog colour, so far shapes fade into it instead of standing out as
  // fogged outlines. The fog colour has to be set before this line.
  camera.backgroundColor = glm::vec4(settings.fogColor, 1.0f);

  // The ground carries the curve; everything else bends with it.
  auto ground = kit::Paint("SampleGround", Rgb(0x7a8a70));
  ground->SetVector("_QOffset", {0.0016f, -0.0010f, 0.0f, 0.0f});
  engine::GameObject& world = kit::Node("World", nullptr, {0, 0, 0});
  // One unit thick and centred at -0.5, the ground has its top at y = 0, the level the other
  // shapes stand on. Its length runs from z = -10, just behind the camera at -9, to 190.
  kit::Shape("Ground", &world.transform(), MeshShape::Box, {0, -0.5f, 90}, {12, 1, 200}, ground);
  auto stripe = kit::Paint("SampleStripe", Rgb(0xe8e2c8));
  // Two dashed lines, each stripe 4 long in a step of 8. The last is centred at 2 + 23 * 8 = 186
  // and ends at 188, just before the ground does. Their tops reach 0.045, which keeps them clear
  // of the ground's surface.
  for (float x : {-1.5f, 1.5f})
    for (int i = 0; i < 24; ++i)
      kit::Shape("Stripe", &world.transform(), MeshShape::Box, {x, 0.02f, 2.0f + i * 8.0f},
                 {0.18f, 0.05f, 4.0f}, stripe);

  kit::Shape("Box", &world.transform(), MeshShape::Box, {-3.0f, 0.75f, 6.0f}, {1.5f, 1.5f, 1.5f},
             kit::Paint("SampleRed", Rgb(0xd9534f)), {0, 30, 0});
  kit::Shape("Ramp", &world.transform(), MeshShape::Ramp, {0.0f, 0.75f, 12.0f}, {2.0f, 1.5f, 4.0f},
             kit::Paint("SampleOrange", Rgb(0xf0ad4e)));
  kit::Shape("Cylinder", &world.transform(), MeshShape::Cylinder, {3.0f, 1.0f, 8.0f},
             {1.2f, 2.0f, 1.2f}, kit::Paint("SampleBlue", Rgb(0x3f7fd9)));
  engine::GameObject& sphere =
      kit::Shape("Sphere", &world.transform(), MeshShape::Sphere, {1.5f, 0.8f, 3.0f},
                 {1.6f, 1.6f, 1.6f}, kit::Paint("SampleGreen", Rgb(0x5cb85c)));
  // Trains far down the track show the fog and the curve.
  auto train = kit::Paint("SampleTrain", Rgb(0xb94a8a));
  for (int i = 0; i < 8; ++i) {
    // The remainder puts the trains on x = -3, 0 and 3 in turn. The last stands at z = 128, 137
    // ahead of the camera and so almost at the fog's end of 140.
    const float x = (i % 3 - 1) * 3.0f;
    kit::Shape("Train", &world.transform(), MeshShape::Box, {x, 1.4f, 30.0f + i * 14.0f},
               {2.2f, 2.8f, 9.0f}, train);
  }
  auto glow = kit::Paint("SampleGlow", Rgb(0xffe066), 1.0f);
  engine::GameObject& swinger = kit::Shape("Swinger", &world.transform(), MeshShape::Box,
                                           {-2.0f, 2.6f, 4.0f}, {0.8f, 0.8f, 0.8f}, glow);
  auto& swing = swinger.AddComponent<SampleSwing>();
  // The same place the shape was built at, since Start moves the object to from; a different value
  // would make it jump.
  swing.from = {-2.0f, 2.6f, 4.0f};
  swing.to = {2.0f, 2.6f, 4.0f};

  auto& sparks = sphere.AddComponent<engine::ParticleSystem>();
  sparks.color = Rgb(0xfff3a0);
  // At 30 a second, each living 0.8 s, about 24 sparks are in the air at once.
  sparks.rate = 30.0f;
  sparks.lifetime = 0.8f;
  sparks.speed = 2.5f;
  sparks.size = 0.18f;
  sparks.Play();

  engine::GameObject& sign = kit::Node("Sign", &world.transform(), {0.0f, 3.6f, 12.0f});
  auto& signText = sign.AddComponent<engine::TextMesh>();
  signText.text = Texts::String(TextId::GameTitle);
  signText.characterSize = 1.0f;
  signText.color = Rgb(0xffffff);

  // The panels take presses, as an image does unless told otherwise.
  engine::GameObject& canvas = ui::RootCanvas("Canvas");
  engine::Transform* screen = &canvas.transform();
  // The back key has no other use here, so it quits (on the main menu it opens the exit panel).
  canvas.AddComponent<AndroidScript>();
  ui::Panel("Top Bar", screen, {0.5f, 1.0f}, {0, -110}, {680, 180}, Rgb(0x1d2540, 0.55f), 30.0f)
      .raycastTarget = true;
  ui::Label("Title", screen, {0.5f, 1.0f}, {0, -110}, {680, 160}, Texts::String(TextId::Start),
            96.0f, Rgb(0xffd45e), engine::TextAnchor::MiddleCenter, true);
  // Starts at "0" to agree with the counter's initial presses; the reference is kept for the
  // wiring below.
  auto& count = ui::Label("Count", screen, {0.5f, 0.0f}, {0, 300}, {600, 70},
                          Texts::Format(TextId::SamplePresses, "0"), 44.0f, glm::vec4(1.0f));
  engine::Image& barBack =
      ui::Panel("Fill Back", screen, {0.5f, 0.0f}, {0, 380}, {520, 28}, Rgb(0x1d2540, 0.6f), 14.0f);
  barBack.raycastTarget = true;
  engine::Image& bar = ui::Panel("Fill", &barBack.transform(), {0.5f, 0.5f}, {0, 0}, {520, 28},
                                 Rgb(0x5bc0de), 14.0f);
  bar.raycastTarget = true;
  bar.fillMethod = engine::FillMethod::Horizontal;
  // The cycle looks for an Image on its own object, so it goes on the fill and not on the bar's
  // back.
  bar.gameObject().AddComponent<SampleFillCycle>();
  engine::Image& dial =
      ui::Panel("Dial", screen, {1.0f, 1.0f}, {-70, -300}, {90, 90}, Rgb(0xf0ad4e));
  dial.raycastTarget = true;
  dial.fillMethod = engine::FillMethod::Radial360;
  // Half the default period of 3 s, so the dial goes round twice for each pass of the bar.
  dial.gameObject().AddComponent<SampleFillCycle>().period = 1.5f;
  auto& beep = ui::PushButton("Beep Button", screen, {0.5f, 0.0f}, {0, 170}, {360, 120},
                              Rgb(0x3fbf5f), Texts::String(TextId::SampleBeep), 52.0f, 0.0f,
                              {.cornerRadius = 24.0f, .lip = false});
  auto& audio = beep.gameObject().AddComponent<engine::AudioSource>();

  // --- wire ----------------------------------------------------------------------------------
  auto& counter = beep.gameObject().AddComponent<SampleBeepButton>();
  // OnPressed skips the sound or the text if its pointer is null, so a missed assignment here
  // would show only as a silent button or a count that stands still.
  counter.source = &audio;
  counter.countText = &count;
  beep.AddListener(counter, "OnPressed");
  // Builds and registers the clip now, so the first press finds it ready. The result can be
  // dropped because later calls get the clip from the engine by name.
  SampleBeep();
}

}  // namespace ld::scenes
