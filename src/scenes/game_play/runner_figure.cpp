#include "scenes/game_play/runner_figure.h"

#include <initializer_list>
#include <utility>

#include "scenes/game_play/scene_kit.h"

namespace ld::scenes {

namespace {

using engine::MeshShape;
using kit::Rgb;

// One pose: Euler degrees per bone (x swings forward/back: negative is forward for limbs) and the
// hips' height.
struct Pose {
  float hipsY = 0.95f;
  glm::vec3 hips{0.0f}, spine{0.0f}, head{0.0f};
  glm::vec3 armL{0.0f}, elbowL{0.0f}, armR{0.0f}, elbowR{0.0f};
  glm::vec3 legL{0.0f}, kneeL{0.0f}, legR{0.0f}, kneeR{0.0f};
};

struct KeyedPose {
  float time;
  Pose pose;
};

glm::vec3 X(float degrees) {
  return {degrees, 0.0f, 0.0f};
}

// Turns keyed poses into bone tracks for every prefix.
std::shared_ptr<const engine::AnimationClip> MakeClip(std::string name, float length, bool loop,
                                                      const std::vector<KeyedPose>& keys,
                                                      const std::vector<std::string>& prefixes) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = std::move(name);
  clip->length = length;
  clip->loop = loop;
  using Member = glm::vec3 Pose::*;
  const std::pair<const char*, Member> bones[] = {
      {"Hips", &Pose::hips},     {"Spine", &Pose::spine},   {"Head", &Pose::head},
      {"ArmL", &Pose::armL},     {"ElbowL", &Pose::elbowL}, {"ArmR", &Pose::armR},
      {"ElbowR", &Pose::elbowR}, {"LegL", &Pose::legL},     {"KneeL", &Pose::kneeL},
      {"LegR", &Pose::legR},     {"KneeR", &Pose::kneeR}};
  for (const std::string& prefix : prefixes) {
    for (const auto& [bone, member] : bones) {
      engine::BoneTrack track;
      track.bone = prefix + bone;
      const bool hips = member == &Pose::hips;
      track.hasPosition = hips;
      for (const KeyedPose& k : keys) {
        engine::BoneKey key;
        key.time = k.time;
        key.eulerDegrees = k.pose.*member;
        if (hips) key.position = {0.0f, k.pose.hipsY, 0.0f};
        track.keys.push_back(key);
      }
      clip->tracks.push_back(std::move(track));
    }
  }
  return clip;
}

// The run cycle: contact, passing, mirrored contact, mirrored passing. `swing` scales the arms.
std::vector<KeyedPose> RunKeys(float length, float swing, bool magnetArm) {
  Pose contact;
  contact.spine = X(14);
  contact.head = X(-8);
  contact.legL = X(-48);
  contact.kneeL = X(18);
  contact.legR = X(34);
  contact.kneeR = X(85);
  contact.armL = X(42 * swing);
  contact.elbowL = X(-55);
  contact.armR = X(-48 * swing);
  contact.elbowR = X(-85);
  Pose passing = contact;
  passing.hipsY = 1.06f;
  passing.legL = X(-6);
  passing.kneeL = X(8);
  passing.legR = X(-18);
  passing.kneeR = X(110);
  passing.armL = X(5);
  passing.armR = X(-5);
  auto mirror = [](Pose p) {
    std::swap(p.legL, p.legR);
    std::swap(p.kneeL, p.kneeR);
    std::swap(p.armL, p.armR);
    std::swap(p.elbowL, p.elbowR);
    return p;
  };
  std::vector<KeyedPose> keys{{0.0f, contact},
                              {length * 0.25f, passing},
                              {length * 0.5f, mirror(contact)},
                              {length * 0.75f, mirror(passing)},
                              {length, contact}};
  if (magnetArm)
    for (KeyedPose& k : keys) {
      k.pose.armR = {-88.0f, 0.0f, -8.0f};  // holds the magnet out in front
      k.pose.elbowR = X(-8);
    }
  return keys;
}

std::vector<KeyedPose> JumpKeys() {
  Pose launch;
  launch.spine = X(12);
  launch.legL = X(-25);
  launch.kneeL = X(35);
  launch.legR = X(15);
  launch.kneeR = X(45);
  launch.armL = X(-40);
  launch.armR = X(-40);
  launch.elbowL = launch.elbowR = X(-40);
  // Knees pulled up to the chest and arms thrown out for balance: from behind and above the figure
  // shrinks to a ball with its soles showing under the jacket.
  Pose tuck;
  tuck.hipsY = 1.25f;
  tuck.spine = X(34);
  tuck.head = X(-20);
  tuck.legL = X(-118);
  tuck.kneeL = X(145);
  tuck.legR = X(-100);
  tuck.kneeR = X(150);
  tuck.armL = {-70.0f, 0.0f, -80.0f};
  tuck.armR = {-70.0f, 0.0f, 80.0f};
  tuck.elbowL = tuck.elbowR = X(-45);
  Pose land = launch;
  land.legL = X(-35);
  land.kneeL = X(45);
  land.legR = X(-10);
  land.kneeR = X(35);
  land.armL = {-20.0f, 0.0f, -35.0f};
  land.armR = {-20.0f, 0.0f, 35.0f};
  return {{0.0f, launch}, {0.14f, tuck}, {0.42f, tuck}, {0.67f, land}};
}

std::vector<KeyedPose> RollKeys() {
  Pose stand;
  stand.spine = X(14);
  Pose tuck;
  tuck.hipsY = 0.62f;
  tuck.spine = X(65);
  tuck.head = X(25);
  tuck.legL = tuck.legR = X(-115);
  tuck.kneeL = tuck.kneeR = X(145);
  tuck.armL = tuck.armR = X(-70);
  tuck.elbowL = tuck.elbowR = X(-100);
  std::vector<KeyedPose> keys{{0.0f, stand}};
  const float angles[] = {30.0f, 120.0f, 210.0f, 300.0f, 360.0f};
  const float times[] = {0.08f, 0.2f, 0.32f, 0.44f, 0.54f};
  for (int i = 0; i < 5; ++i) {
    Pose p = tuck;
    p.hips = X(angles[i]);
    keys.push_back({times[i], p});
  }
  Pose rise = tuck;
  rise.hips = X(360);
  rise.hipsY = 0.82f;
  rise.spine = X(30);
  rise.legL = rise.legR = X(-45);
  rise.kneeL = rise.kneeR = X(70);
  rise.armL = rise.armR = X(-30);
  keys.push_back({0.7f, rise});
  return keys;
}

std::vector<KeyedPose> FlyKeys() {
  Pose a;
  a.hips = X(22);
  a.spine = X(30);
  a.head = X(-35);
  a.legL = X(22);
  a.kneeL = X(35);
  a.legR = X(12);
  a.kneeR = X(55);
  a.armL = {35.0f, 0.0f, -25.0f};
  a.armR = {35.0f, 0.0f, 25.0f};
  a.elbowL = a.elbowR = X(-15);
  Pose b = a;
  b.hipsY = 1.08f;
  b.legL = X(12);
  b.kneeL = X(55);
  b.legR = X(22);
  b.kneeR = X(35);
  return {{0.0f, a}, {0.5f, b}, {1.0f, a}};
}

// Knocked backward onto the back, arms thrown up.
std::vector<KeyedPose> DeathOneKeys() {
  Pose start;
  start.spine = X(14);
  Pose hit;
  hit.hipsY = 1.15f;
  hit.hips = X(-30);
  hit.spine = X(-15);
  hit.head = X(-30);
  hit.armL = {-160.0f, 0.0f, -40.0f};
  hit.armR = {-160.0f, 0.0f, 40.0f};
  hit.legL = X(-35);
  hit.kneeL = X(40);
  hit.legR = X(-15);
  hit.kneeR = X(20);
  Pose falling = hit;
  falling.hipsY = 0.6f;
  falling.hips = X(-75);
  Pose down = hit;
  down.hipsY = 0.3f;
  down.hips = X(-90);
  down.spine = X(0);
  down.head = X(10);
  down.armL = {-170.0f, 0.0f, -70.0f};
  down.armR = {-170.0f, 0.0f, 70.0f};
  down.legL = {-10.0f, 0.0f, -12.0f};
  down.kneeL = X(15);
  down.legR = {-20.0f, 0.0f, 12.0f};
  down.kneeR = X(35);
  return {{0.0f, start}, {0.15f, hit}, {0.45f, falling}, {0.65f, down}, {1.0f, down}};
}

// Spun round by a heavy hit and dropped onto the side.
std::vector<KeyedPose> DeathTwoKeys() {
  Pose start;
  start.spine = X(14);
  Pose spin;
  spin.hipsY = 1.05f;
  spin.hips = {-20.0f, 90.0f, 0.0f};
  spin.spine = X(-10);
  spin.head = {0.0f, 0.0f, 20.0f};
  spin.armL = {-30.0f, 0.0f, -80.0f};
  spin.armR = {-30.0f, 0.0f, 80.0f};
  spin.legL = {0.0f, 0.0f, -20.0f};
  spin.legR = {0.0f, 0.0f, 20.0f};
  Pose fall = spin;
  fall.hipsY = 0.6f;
  fall.hips = {-20.0f, 160.0f, 50.0f};
  Pose down = spin;
  down.hipsY = 0.32f;
  down.hips = {-10.0f, 180.0f, 88.0f};
  down.armL = {-100.0f, 0.0f, -20.0f};
  down.armR = {-20.0f, 0.0f, 30.0f};
  down.legL = X(-30);
  down.kneeL = X(60);
  down.legR = X(10);
  down.kneeR = X(20);
  return {{0.0f, start}, {0.2f, spin}, {0.45f, fall}, {0.7f, down}, {1.0f, down}};
}

void Limb(const std::string& prefix, const std::string& side, float x, engine::Transform* spine,
          engine::Transform* hips, const FigureStyle& s,
          const std::shared_ptr<engine::Material>& top,
          const std::shared_ptr<engine::Material>& skin,
          const std::shared_ptr<engine::Material>& legs,
          const std::shared_ptr<engine::Material>& shoes,
          const std::shared_ptr<engine::Material>& trim) {
  (void)s;
  auto& arm = kit::Node(prefix + "Arm" + side, spine, {x * 0.42f, 0.56f, 0.0f});
  kit::Shape("UpperArm", &arm.transform(), MeshShape::Box, {0, -0.17f, 0}, {0.19f, 0.38f, 0.19f},
             top);
  auto& elbow = kit::Node(prefix + "Elbow" + side, &arm.transform(), {0, -0.35f, 0});
  kit::Shape("Forearm", &elbow.transform(), MeshShape::Box, {0, -0.15f, 0}, {0.17f, 0.32f, 0.17f},
             trim);
  kit::Shape("Hand", &elbow.transform(), MeshShape::Sphere, {0, -0.36f, 0}, glm::vec3(0.19f), skin);

  auto& leg = kit::Node(prefix + "Leg" + side, hips, {x * 0.16f, -0.08f, 0.0f});
  kit::Shape("Thigh", &leg.transform(), MeshShape::Box, {0, -0.22f, 0}, {0.24f, 0.46f, 0.26f},
             legs);
  auto& knee = kit::Node(prefix + "Knee" + side, &leg.transform(), {0, -0.44f, 0});
  kit::Shape("Shin", &knee.transform(), MeshShape::Box, {0, -0.2f, 0}, {0.21f, 0.42f, 0.23f}, legs);
  kit::Shape("Shoe", &knee.transform(), MeshShape::Box, {0, -0.39f, 0.07f}, {0.27f, 0.14f, 0.4f},
             shoes);
}

}  // namespace

FigureStyle CharacterStyle(int index) {
  FigureStyle s;
  if (index == 0) {  // Dash: red hoodie, jeans, blue cap
    s.skin = Rgb(0xf1c27d);
    s.top = Rgb(0xe8372c);
    s.trim = Rgb(0xffffff);
    s.legs = Rgb(0x2f5fa8);
    s.shoes = Rgb(0xf5f5f5);
    s.hair = Rgb(0x4a2c17);
    s.cap = true;
    s.cap_color = Rgb(0x1e88e5);
  } else {  // Juno: purple jacket, dark leggings, golden ponytail
    s.skin = Rgb(0xe0ac69);
    s.top = Rgb(0x8e44ad);
    s.trim = Rgb(0x28c8c0);
    s.legs = Rgb(0x263238);
    s.shoes = Rgb(0xff6f91);
    s.hair = Rgb(0xf4c430);
    s.cap = false;
  }
  return s;
}

engine::GameObject& BuildFigure(const std::string& prefix, const FigureStyle& s,
                                engine::Transform* parent) {
  auto top = kit::Paint(prefix + "top", s.top);
  auto trim = kit::Paint(prefix + "trim", s.trim);
  auto skin = kit::Paint(prefix + "skin", s.skin);
  auto legs = kit::Paint(prefix + "legs", s.legs);
  auto shoes = kit::Paint(prefix + "shoes", s.shoes);
  auto hair = kit::Paint(prefix + "hair", s.hair);
  auto dark = kit::Paint(prefix + "eyes", Rgb(0x1a1a2e));

  auto& root = kit::Node(prefix + "Figure", parent, {0, 0, 0});
  auto& hips = kit::Node(prefix + "Hips", &root.transform(), {0, 0.95f, 0});
  kit::Shape("Pelvis", &hips.transform(), MeshShape::Box, {0, 0, 0}, {0.56f, 0.26f, 0.34f}, legs);
  auto& spine = kit::Node(prefix + "Spine", &hips.transform(), {0, 0.1f, 0});
  kit::Shape("Torso", &spine.transform(), MeshShape::Box, {0, 0.33f, 0}, {0.66f, 0.64f, 0.38f},
             top);
  kit::Shape("Stripe", &spine.transform(), MeshShape::Box, {0, 0.36f, 0.17f}, {0.68f, 0.1f, 0.06f},
             trim);
  kit::Shape("Pack", &spine.transform(), MeshShape::Box, {0, 0.36f, -0.25f}, {0.44f, 0.46f, 0.16f},
             trim);
  auto& head = kit::Node(prefix + "Head", &spine.transform(), {0, 0.7f, 0});
  kit::Shape("Face", &head.transform(), MeshShape::Sphere, {0, 0.24f, 0}, glm::vec3(0.52f), skin);
  // Eyes big enough to read on the small cheering figure of the game-over screen.
  kit::Shape("EyeL", &head.transform(), MeshShape::Box, {-0.1f, 0.27f, 0.23f}, {0.1f, 0.13f, 0.07f},
             dark);
  kit::Shape("EyeR", &head.transform(), MeshShape::Box, {0.1f, 0.27f, 0.23f}, {0.1f, 0.13f, 0.07f},
             dark);
  if (s.cap) {
    auto cap = kit::Paint(prefix + "cap", s.cap_color);
    kit::Shape("Cap", &head.transform(), MeshShape::Sphere, {0, 0.36f, -0.02f},
               {0.56f, 0.34f, 0.56f}, cap);
    kit::Shape("Visor", &head.transform(), MeshShape::Box, {0, 0.4f, 0.28f}, {0.42f, 0.05f, 0.24f},
               cap);
    kit::Shape("Hair", &head.transform(), MeshShape::Box, {0, 0.2f, -0.22f}, {0.44f, 0.2f, 0.1f},
               hair);
  } else {
    kit::Shape("Hair", &head.transform(), MeshShape::Sphere, {0, 0.34f, -0.04f},
               {0.57f, 0.4f, 0.57f}, hair);
    kit::Shape("Ponytail", &head.transform(), MeshShape::Sphere, {0, 0.3f, -0.36f},
               {0.22f, 0.42f, 0.22f}, hair);
    kit::Shape("Band", &head.transform(), MeshShape::Box, {0, 0.42f, -0.3f}, {0.14f, 0.06f, 0.1f},
               trim);
  }
  Limb(prefix, "L", -1.0f, &spine.transform(), &hips.transform(), s, top, skin, legs, shoes, trim);
  Limb(prefix, "R", 1.0f, &spine.transform(), &hips.transform(), s, top, skin, legs, shoes, trim);
  return root;
}

std::vector<std::shared_ptr<const engine::AnimationClip>> BuildRunnerClips(
    const std::vector<std::string>& prefixes) {
  const auto jump = JumpKeys();
  const auto roll = RollKeys();
  const auto deathOne = DeathOneKeys();
  const auto deathTwo = DeathTwoKeys();
  return {
      MakeClip("Run", 0.46f, true, RunKeys(0.46f, 1.0f, false), prefixes),
      MakeClip("Run_d1", 0.46f, true, RunKeys(0.46f, 1.25f, false), prefixes),
      MakeClip("RunMagnet_d1", 0.46f, true, RunKeys(0.46f, 1.0f, true), prefixes),
      MakeClip("Jump", 0.67f, false, jump, prefixes),
      MakeClip("Jump_d1", 0.67f, false, jump, prefixes),
      MakeClip("Roll", 0.7f, false, roll, prefixes),
      MakeClip("Roll_d1", 0.7f, false, roll, prefixes),
      MakeClip("Flying_d1", 1.0f, true, FlyKeys(), prefixes),
      MakeClip("DeathOne", 1.0f, false, deathOne, prefixes),
      MakeClip("DeathOne_d1", 1.0f, false, deathOne, prefixes),
      MakeClip("DeathTwo", 1.0f, false, deathTwo, prefixes),
      MakeClip("DeathTwo_d1", 1.0f, false, deathTwo, prefixes),
  };
}

std::shared_ptr<const engine::AnimationClip> BuildCheerClip(const std::string& prefix) {
  Pose up;
  up.armL = {-165.0f, 0.0f, -25.0f};
  up.armR = {-165.0f, 0.0f, 25.0f};
  up.elbowL = up.elbowR = X(-10);
  up.head = X(-12);
  Pose hop = up;
  hop.hipsY = 1.12f;
  hop.armL = {-150.0f, 0.0f, -45.0f};
  hop.armR = {-150.0f, 0.0f, 45.0f};
  hop.legL = X(-15);
  hop.kneeL = X(30);
  hop.legR = X(-15);
  hop.kneeR = X(30);
  return MakeClip("Cheer", 0.8f, true, {{0.0f, up}, {0.4f, hop}, {0.8f, up}}, {prefix});
}

}  // namespace ld::scenes
