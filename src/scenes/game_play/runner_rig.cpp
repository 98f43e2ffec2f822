#include "scenes/game_play/runner_rig.h"

#include <string>

#include "platform/engine/animation.h"
#include "platform/engine/physics.h"
#include "player/player_animation_controller.h"
#include "player/player_power_manager.h"
#include "scenes/characters/character_roster.h"
#include "scenes/characters/character_wardrobe.h"
#include "scenes/game_play/ground_shadow.h"
#include "scenes/game_play/runner_figure.h"
#include "scenes/game_play/scene_kit.h"
#include "track/set_active_on_disable.h"

namespace ld::scenes {

namespace {

using engine::MeshShape;
using kit::Paint;
using kit::Rgb;
using kit::Shape;

// A red horseshoe magnet with silver tips, held out in front of the right hand.
engine::GameObject& BuildMagnet(engine::Transform* parent) {
  auto& magnet = kit::Node("Magnet", parent, {0.42f, 1.62f, 0.95f});
  auto red = Paint("magnet red", Rgb(0xe53935));
  auto steel = Paint("magnet steel", Rgb(0xdfe6ee));
  Shape("Bend", &magnet.transform(), MeshShape::Box, {0, -0.2f, 0}, {0.5f, 0.14f, 0.16f}, red);
  Shape("ArmL", &magnet.transform(), MeshShape::Box, {-0.18f, 0.02f, 0}, {0.14f, 0.4f, 0.16f}, red);
  Shape("ArmR", &magnet.transform(), MeshShape::Box, {0.18f, 0.02f, 0}, {0.14f, 0.4f, 0.16f}, red);
  Shape("TipL", &magnet.transform(), MeshShape::Box, {-0.18f, 0.26f, 0}, {0.15f, 0.1f, 0.17f},
        steel);
  Shape("TipR", &magnet.transform(), MeshShape::Box, {0.18f, 0.26f, 0}, {0.15f, 0.1f, 0.17f},
        steel);
  return magnet;
}

// Two tanks on the back with glowing exhausts and a flame.
engine::GameObject& BuildJetPack(engine::Transform* parent) {
  auto& pack = kit::Node("Jet Pack", parent, {0, 1.35f, -0.42f});
  auto metal = Paint("jetpack metal", Rgb(0xb0bec5));
  auto flame = Paint("jetpack flame", Rgb(0xffa726), 1.0f);
  for (float x : {-0.18f, 0.18f}) {
    Shape("Tank", &pack.transform(), MeshShape::Cylinder, {x, 0, 0}, {0.26f, 0.7f, 0.26f}, metal);
    Shape("Flame", &pack.transform(), MeshShape::Sphere, {x, -0.5f, 0}, {0.2f, 0.38f, 0.2f}, flame);
  }
  auto& fire = pack.AddComponent<engine::ParticleSystem>();
  fire.color = Rgb(0xffb74d);
  fire.rate = 60.0f;
  fire.speed = 3.0f;
  fire.gravity = -12.0f;
  fire.emitting = true;
  return pack;
}

// A small seated rider for the boom stick and the unicorn (the runner's body is hidden meanwhile).
void Rider(engine::Transform* parent, glm::vec3 at) {
  auto jacket = Paint("rider jacket", Rgb(0xff7043));
  auto skin = Paint("rider skin", Rgb(0xf1c27d));
  auto helmet = Paint("rider helmet", Rgb(0xfdd835));
  Shape("Rider Body", parent, MeshShape::Box, at + glm::vec3(0, 0.35f, 0), {0.6f, 0.7f, 0.4f},
        jacket);
  Shape("Rider Head", parent, MeshShape::Sphere, at + glm::vec3(0, 0.95f, 0.02f), glm::vec3(0.5f),
        skin);
  Shape("Rider Helmet", parent, MeshShape::Sphere, at + glm::vec3(0, 1.08f, -0.02f),
        {0.54f, 0.34f, 0.54f}, helmet);
  Shape("Rider Leg L", parent, MeshShape::Box, at + glm::vec3(-0.2f, -0.05f, 0.2f),
        {0.22f, 0.22f, 0.6f}, jacket);
  Shape("Rider Leg R", parent, MeshShape::Box, at + glm::vec3(0.2f, -0.05f, 0.2f),
        {0.22f, 0.22f, 0.6f}, jacket);
}

// A glowing hover board with a rider crouched on it.
engine::GameObject& BuildBoomStick(engine::Transform* parent) {
  auto& stick = kit::Node("Boom Stick", parent, {0, 0.3f, 0});
  Shape("Board", &stick.transform(), MeshShape::Box, {0, 0, 0}, {0.8f, 0.14f, 2.4f},
        Paint("board", Rgb(0x00bcd4)));
  Shape("Glow", &stick.transform(), MeshShape::Box, {0, -0.1f, 0}, {0.6f, 0.06f, 2.0f},
        Paint("board glow", Rgb(0x80deea), 1.0f));
  Shape("Nose", &stick.transform(), MeshShape::Sphere, {0, 0.02f, 1.2f}, {0.7f, 0.14f, 0.5f},
        Paint("board nose", Rgb(0xff4081)));
  Rider(&stick.transform(), {0, 0.3f, -0.1f});
  return stick;
}

// A white unicorn with a golden horn and a pink mane, with a rider.
engine::GameObject& BuildUnicorn(engine::Transform* parent) {
  auto& horse = kit::Node("Unicorn", parent, {0, 0, 0});
  auto white = Paint("unicorn white", Rgb(0xfafafa));
  auto mane = Paint("unicorn mane", Rgb(0xff80ab));
  auto gold = Paint("unicorn horn", Rgb(0xffd54f), 0.4f);
  engine::Transform* h = &horse.transform();
  Shape("Body", h, MeshShape::Box, {0, 1.0f, 0}, {0.8f, 0.7f, 1.8f}, white);
  Shape("Neck", h, MeshShape::Box, {0, 1.55f, 0.8f}, {0.45f, 0.8f, 0.45f}, white, {-30, 0, 0});
  Shape("Head", h, MeshShape::Box, {0, 1.95f, 1.15f}, {0.42f, 0.42f, 0.7f}, white);
  Shape("Horn", h, MeshShape::Cylinder, {0, 2.35f, 1.3f}, {0.1f, 0.5f, 0.1f}, gold, {30, 0, 0});
  Shape("Mane", h, MeshShape::Box, {0, 1.75f, 0.6f}, {0.2f, 0.7f, 0.35f}, mane, {-30, 0, 0});
  Shape("Tail", h, MeshShape::Box, {0, 1.1f, -1.05f}, {0.2f, 0.7f, 0.25f}, mane, {30, 0, 0});
  for (float x : {-0.28f, 0.28f})
    for (float z : {-0.65f, 0.65f})
      Shape("Leg", h, MeshShape::Box, {x, 0.35f, z}, {0.2f, 0.7f, 0.2f}, white);
  Rider(h, {0, 1.35f, -0.1f});
  return horse;
}

// A figure's bone prefix, "C0_" for the run's first character (built in steps: GCC 12 warns
// falsely about a chain of string additions here).
std::string Prefix(char letter, int character) {
  std::string prefix(1, letter);
  prefix += std::to_string(character);
  prefix += '_';
  return prefix;
}

}  // namespace

RunnerRig BuildRunner(glm::vec3 position) {
  RunnerRig rig;
  auto& player = engine::CreateObject("Player");
  player.tag = "Player";
  player.transform().localPosition = position;
  rig.root = &player;

  auto& mover = player.AddComponent<engine::CharacterController>();
  mover.center = {0.0f, 1.0f, 0.0f};
  mover.size = {0.9f, 2.0f, 0.9f};
  player.AddComponent<PlayerPowerManager>();
  PlayerScript& script = player.AddComponent<PlayerScript>();
  script.controller = &mover;
  rig.script = &script;

  auto& model = kit::Node("playerFBX", &player.transform(), {0, 0, 0});
  auto& clips = model.AddComponent<engine::Animation>();
  clips.crossFade = kRunnerCrossFade;
  std::vector<PosedFigure> figures;
  for (int i = 0; i < CharacterCount(); ++i) figures.push_back({Prefix('C', i), CharacterStyle(i)});
  for (auto& clip : BuildRunnerClips(figures)) clips.AddClip(clip);
  model.AddComponent<PlayerAnimationController>();
  script.playerFBX = &model;

  auto& body = kit::Node("playerBody", &model.transform(), {0, 0, 0});
  script.playerBody = &body;
  CharacterWardrobe& wardrobe = CharacterWardrobe::Get();
  for (int i = 0; i < CharacterCount(); ++i) {
    const PosedFigure& f = figures[static_cast<std::size_t>(i)];
    engine::GameObject& figure =
        BuildFigure(f.prefix, f.style, wardrobe.MaterialOf(i), &body.transform());
    figure.SetActive(false);  // the selected one is shown by the game manager
    rig.characters.push_back(&figure);
  }

  script.magnetObject = &BuildMagnet(&model.transform());
  script.jetPackObject = &BuildJetPack(&model.transform());
  script.boomStickObject = &BuildBoomStick(&model.transform());
  script.boomStickObject->SetActive(false);
  script.unicorn = &BuildUnicorn(&model.transform());
  script.unicorn->SetActive(false);

  // The sparkle of a coin pickup, and the magnet's reach.
  auto& sparkle = kit::Node("Coin Sparkle", &player.transform(), {0, 1.3f, 0.6f});
  auto& pfx = sparkle.AddComponent<engine::ParticleSystem>();
  pfx.color = Rgb(0xffe066);
  pfx.rate = 240.0f;
  pfx.lifetime = 0.35f;
  pfx.speed = 5.0f;
  pfx.size = 0.22f;
  AddCoinCollector(&player.transform());

  auto& shadow = Shape("Runner Shadow", nullptr, MeshShape::Cylinder, position, {1.5f, 0.02f, 1.3f},
                       Paint("runner shadow", Rgb(0x10141c, 0.42f)));
  shadow.AddComponent<GroundShadow>().runner = &player;
  return rig;
}

engine::GameObject& AddCoinCollector(engine::Transform* runner) {
  auto& reach = kit::Node("Coin Collector", runner, {0, 0, 0});
  reach.tag = "CoinCollector";
  auto& volume = reach.AddComponent<engine::Collider>();
  volume.isTrigger = true;
  volume.dynamic = true;
  // The magnet's reach: all three lanes, from just behind the runner to well ahead, so that the
  // pulled coins are seen streaming in rather than snapping to the runner.
  volume.center = {0.0f, 2.0f, 12.0f};
  volume.size = {10.0f, 6.0f, 32.0f};
  // The power-ups switch the magnet's model and the rides on and off beside it; the reach itself
  // stays on, or the magnet would pull nothing and the flowers by the line would never bloom.
  runner->gameObject().AddComponent<SetActiveOnDisable>().BoomStick = &reach;
  return reach;
}

std::vector<engine::GameObject*> BuildGameOverCharacters(engine::Transform* parent) {
  // A bright disc behind the figure lifts it off whatever the run ended in front of, and a ring on
  // the floor gives it somewhere to stand: the whole figure, hop and raised hands included, stays
  // inside the disc and above the panel's top edge.
  constexpr float kDiscCentre = kGameOverFeet + 1.35f;
  Shape("Spotlight", parent, MeshShape::Cylinder, {0.0f, kDiscCentre, -0.9f}, {2.9f, 0.02f, 2.9f},
        Paint("spotlight", Rgb(0xffe082), 1.0f), {90.0f, 0.0f, 0.0f});
  Shape("Spotlight Ring", parent, MeshShape::Cylinder, {0.0f, kDiscCentre, -0.95f},
        {3.3f, 0.02f, 3.3f}, Paint("spotlight ring", Rgb(0xff8f00), 1.0f), {90.0f, 0.0f, 0.0f});
  // A flat ellipse just behind the feet reads as the floor the figure stands on; being behind it,
  // it never covers a shoe.
  Shape("Podium", parent, MeshShape::Cylinder, {0.0f, kGameOverFeet, -0.35f}, {2.0f, 0.02f, 0.62f},
        Paint("podium", Rgb(0xff8f00), 0.7f), {90.0f, 0.0f, 0.0f});
  Shape("Podium Top", parent, MeshShape::Cylinder, {0.0f, kGameOverFeet + 0.03f, -0.3f},
        {1.7f, 0.02f, 0.46f}, Paint("podium top", Rgb(0xfff3c4), 0.8f), {90.0f, 0.0f, 0.0f});
  CharacterWardrobe& wardrobe = CharacterWardrobe::Get();
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < CharacterCount(); ++i) {
    const PosedFigure figure{Prefix('G', i), CharacterStyle(i)};
    auto& stand = kit::Node(figure.prefix + "Stand", parent, {0.0f, kGameOverFeet, 0.0f});
    BuildFigure(figure.prefix, figure.style, wardrobe.MaterialOf(i), &stand.transform());
    stand.AddComponent<engine::Animation>().AddClip(BuildCheerClip(figure));
    stand.SetActive(false);
    out.push_back(&stand);
  }
  return out;
}

}  // namespace ld::scenes
