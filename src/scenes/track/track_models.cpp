/*
 * Assembles the trains, ramp, barricades, coin, pickups and gem from simple shapes, and wraps all
 * but the gem in templates that build one on demand. A builder makes a root, hangs the painted
 * shapes under it, and adds colliders and tags that decide what touching it means. Obstacles have
 * their origin on the ground at the near end and extend towards +z; pickups and gems have it in
 * their middle. Each template holds the shared look, so the materials outlive the call that made
 * the template.
 */
#include "scenes/track/track_models.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/physics.h"
#include "platform/engine/ui.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/track/track_dimensions.h"
#include "track/coin_script.h"
#include "track/destroy_obstacle.h"
#include "track/destroy_power_up.h"

namespace ld::scenes {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using kit::Shape;
using Mat = TrackLook::Mat;
using namespace track;

// Centre and size are in the object's own space. A trigger only reports a touch, while a collider
// with trigger false is solid.
engine::Collider& AddCollider(GameObject& object, glm::vec3 center, glm::vec3 size, bool trigger,
                              engine::ColliderShape shape = engine::ColliderShape::Box) {
  auto& c = object.AddComponent<engine::Collider>();
  c.center = center;
  c.size = size;
  c.isTrigger = trigger;
  c.shape = shape;
  return c;
}

// A trigger volume of its own with a tag, under `parent`.
void AddTagged(Transform* parent, std::string name, std::string tag, glm::vec3 center,
               glm::vec3 size) {
  // A tag belongs to an object, not to a collider, so each volume gets its own child. That is how
  // one train can be "Train" at its front and "Side Collider" along its sides.
  GameObject& volume = engine::CreateObject(std::move(name), parent);
  volume.tag = std::move(tag);
  AddCollider(volume, center, size, true);
}

// The child that returns a pooled object once its far end is behind the camera.
void AddRemoval(Transform* parent, float farEnd) {
  GameObject& removal = kit::Node("Remove When Passed", parent, {0.0f, 0.0f, farEnd});
  removal.AddComponent<DestroyObstacle>();
}

// The shadow of a shape standing on the track: the light comes from the left and from behind the
// camera, so the patch lies to the right of the shape's foot. Drawn just above the rails' tops.
void AddShadow(Transform* parent, const TrackLook& l, glm::vec3 center, glm::vec2 size) {
  // Only the x and z of the centre are used. The height is fixed, so the patch fills 0.26 to 0.28.
  Shape("Shadow", parent, MeshShape::Box, {center.x, 0.27f, center.z}, {size.x, 0.02f, size.y},
        l.shadow);
}

// For a car 20 long the bogies sit at z 3.5 and 16.5. The wheels are cylinders turned a quarter
// about z, which lays their axles across the track.
void AddBogies(Transform* parent, const TrackLook& l, float length) {
  for (float z : {3.5f, length - 3.5f}) {
    Shape("Bogie", parent, MeshShape::Box, {0.0f, 0.45f, z}, {kTrainWidth - 0.5f, 0.9f, 4.0f},
          l.bogie);
    for (float side : {-1.0f, 1.0f})
      Shape("Wheel", parent, MeshShape::Cylinder, {side * (kTrainWidth / 2 - 0.35f), 0.5f, z},
            {1.0f, 0.25f, 1.0f}, l.bogie, {0.0f, 0.0f, 90.0f});
  }
}

// The solid box on the root fills the whole cell, from z 0 to 20 and up to 7.5, so a runner can
// stand on the roof and go on to the next car without a gap.
GameObject& BuildTrainCar(const TrackLook& l, const char* name, const Mat& body) {
  const float H = kTrainHeight, W = kTrainWidth, L = kCellLength;
  GameObject& root = engine::CreateObject(name);
  Transform* t = &root.transform();
  AddCollider(root, {0.0f, H / 2, L / 2}, {W, H, L}, false);

  AddBogies(t, l, L);
  AddShadow(t, l, {0.8f, 0.0f, L / 2}, {W + 1.2f, L});
  // The body fills heights 1.0 to 7.05 and the roof 7.0 to 7.5. They overlap slightly, so no slit
  // shows, and the roof's top matches the top of the solid box.
  const float bodyBottom = 1.0f, bodyTop = H - 0.45f;
  Shape("Body", t, MeshShape::Box, {0.0f, (bodyBottom + bodyTop) / 2, L / 2},
        {W, bodyTop - bodyBottom, L - 0.6f}, body);
  Shape("Roof", t, MeshShape::Box, {0.0f, H - 0.25f, L / 2}, {W - 0.25f, 0.5f, L - 0.9f},
        l.trainRoof);
  for (float side : {-1.0f, 1.0f}) {
    // The strips are centred 0.02 outside the body's side and are 0.06 thick, so they stand out by
    // 0.05 and don't flicker against the wall.
    const float x = side * (W / 2 + 0.02f);
    Shape("Windows", t, MeshShape::Box, {x, 5.1f, L / 2}, {0.06f, 1.3f, L - 2.4f}, l.window);
    Shape("Stripe", t, MeshShape::Box, {x, 2.7f, L / 2}, {0.06f, 0.35f, L - 0.8f}, l.stripe);
  }
  // The body's front is at z 0.3, and this pane reaches from 0.23 to 0.31, just in front of it.
  Shape("Windscreen", t, MeshShape::Box, {0.0f, 5.2f, 0.27f}, {W - 0.7f, 1.5f, 0.08f}, l.window);
  Shape("Front Stripe", t, MeshShape::Box, {0.0f, 2.7f, 0.27f}, {W - 0.1f, 0.35f, 0.08f}, l.stripe);
  for (float side : {-1.0f, 1.0f})
    Shape("Headlight", t, MeshShape::Box, {side * 0.85f, 1.8f, 0.26f}, {0.45f, 0.35f, 0.1f},
          l.headlight);
  // Comparing shared pointers compares identity, so only a car given the look's own greenBody gets
  // the bands. They stand 0.02 further out than the stripe they cross, and end at height 4.4, just
  // below the windows at 4.45.
  if (l.colourSafe && body == l.greenBody) {
    // Upright white bands down the sides and across the front: this train is told from the other
    // by its pattern, not only by its colour.
    for (float side : {-1.0f, 1.0f})
      for (float z : {0.25f, 0.5f, 0.75f})
        Shape("Pattern Band", t, MeshShape::Box, {side * (W / 2 + 0.04f), 2.9f, L * z},
              {0.06f, 3.0f, 0.9f}, l.stripe);
    for (float x : {-0.6f, 0.6f})
      Shape("Front Band", t, MeshShape::Box, {x * W * 0.5f, 2.9f, 0.25f}, {0.5f, 3.0f, 0.08f},
            l.stripe);
  }

  // Deadly only through the front face; the sides send a lane change back.
  const float top = H - kTriggerBelowRoof;
  // The volume reaches from z -0.4 to 0.1. It sticks out in front of the solid box, so a runner
  // meets it before the box stops him. Its top is at 7.5 - 0.7 = 6.8.
  AddTagged(t, "Front", "Train", {0.0f, top / 2, -kFrontTriggerDepth / 2 + 0.1f},
            {W, top, kFrontTriggerDepth});
  // Each side volume lies against the wall, from x 1.35 to 1.55, and runs from z 0.5 to 20. It
  // starts behind the end of the front volume at 0.1, so the two never overlap.
  for (float side : {-1.0f, 1.0f})
    AddTagged(t, side < 0 ? "Side Left" : "Side Right", "Side Collider",
              {side * (W / 2 + kSideTriggerWidth / 2), top / 2, L / 2 + 0.25f},
              {kSideTriggerWidth, top, L - 0.5f});
  AddRemoval(t, L);
  // Left inactive, so the finished car takes no part in the scene until it is switched on.
  root.SetActive(false);
  return root;
}

// The slope rises from the ground at z 0 to 7.5 at z 20, the roof height of a train in the next
// row. There is no "Train" volume here: running into the near end leads up the ramp.
GameObject& BuildSlantTrain(const TrackLook& l) {
  const float H = kTrainHeight, W = kTrainWidth, L = kCellLength;
  GameObject& root = engine::CreateObject("SlantTrain");
  Transform* t = &root.transform();
  AddCollider(root, {0.0f, H / 2, L / 2}, {W, H, L}, false, engine::ColliderShape::Ramp);
  Shape("Ramp", t, MeshShape::Ramp, {0.0f, H / 2, L / 2}, {W, H, L}, l.rampBody);
  AddShadow(t, l, {0.5f, 0.0f, L / 2}, {W + 0.8f, L});
  // Dark wedge-shaped side plates outline the slope's profile; two rails run up it and dark bars
  // cross it, so that from behind the ramp reads as a rising surface rather than a wall.
  for (float side : {-1.0f, 1.0f})
    Shape("Side Plate", t, MeshShape::Ramp, {side * (W / 2 + 0.05f), H / 2 + 0.01f, L / 2},
          {0.1f, H + 0.02f, L + 0.02f}, l.rampStripe);
  // The slope is atan(7.5 / 20), about 20.6 degrees, and its length is about 21.4. The angle is
  // negated because a negative turn about x lifts the far end. Rails and bars use the same angle,
  // so they lie flat on the surface.
  const float slope = std::atan2(H, L);
  const float degrees = -slope * 180.0f / 3.14159265f;
  const float surface = std::sqrt(H * H + L * L);
  for (float x : {-0.75f, 0.75f})
    Shape("Slope Rail", t, MeshShape::Box, {x, H / 2 + 0.12f, L / 2}, {0.16f, 0.16f, surface},
          l.rail, {degrees, 0.0f, 0.0f});
  // The surface height at z is H * z / L: the bar at z 7 sits at 2.625 plus 0.04, just clear of
  // the slope.
  for (float z : {3.0f, 7.0f, 11.0f, 15.0f, 19.0f})
    Shape("Slope Bar", t, MeshShape::Box, {0.0f, H * z / L + 0.04f, z}, {W + 0.02f, 0.06f, 1.1f},
          l.rampStripe, {degrees, 0.0f, 0.0f});
  // The sides, in steps kept under the slope.
  for (int k = 1; k <= 3; ++k) {
    // Each step is 5 long and takes its height from its near end, where the slope is lowest:
    // 1.175, 3.05 and 4.925. A runner on the slope therefore stays above it. The first 5 units
    // have no volume, since the formula would give a negative height there.
    const float z0 = 5.0f * static_cast<float>(k);
    const float top = H * z0 / L - kTriggerBelowRoof;
    for (float side : {-1.0f, 1.0f})
      AddTagged(t, "Side", "Side Collider",
                {side * (W / 2 + kSideTriggerWidth / 2), top / 2, z0 + 2.5f},
                {kSideTriggerWidth, top, 5.0f});
  }
  AddRemoval(t, L);
  root.SetActive(false);
  return root;
}

// The posts end at 1.96 and the upper board at 1.93, just under the hit volume's 2.0. That volume
// is a trigger, so the barricade has nothing solid to stand on.
GameObject& BuildSmallBarigade(const TrackLook& l) {
  GameObject& root = engine::CreateObject("SmallBarigade");
  Transform* t = &root.transform();
  const float W = kBarrierWidth;
  // Boards up to the height that stops a runner, so what is seen is what has to be jumped.
  for (float side : {-1.0f, 1.0f}) {
    Shape("Post", t, MeshShape::Box, {side * (W / 2 - 0.15f), 0.98f, 0.2f}, {0.2f, 1.96f, 0.2f},
          l.barrierWhite);
    Shape("Foot", t, MeshShape::Box, {side * (W / 2 - 0.15f), 0.06f, 0.2f}, {0.3f, 0.12f, 0.9f},
          l.barrierBlack);
  }
  // A striped board: red and white panels.
  for (int i = 0; i < 4; ++i) {
    // Four panels 0.7 wide, centred at -1.05, -0.35, 0.35 and 1.05, fill the width exactly. The
    // lower board swaps the two colours for a chequered look.
    const float x = -W / 2 + W / 8 + static_cast<float>(i) * W / 4;
    Shape("Board", t, MeshShape::Box, {x, 1.62f, 0.2f}, {W / 4, 0.62f, 0.14f},
          i % 2 == 0 ? l.barrierRed : l.barrierWhite);
    Shape("Lower Board", t, MeshShape::Box, {x, 0.85f, 0.2f}, {W / 4, 0.4f, 0.12f},
          i % 2 == 0 ? l.barrierWhite : l.barrierRed);
  }
  AddShadow(t, l, {0.3f, 0.0f, 0.5f}, {W + 0.4f, 1.2f});
  AddTagged(t, "Hit", "SmallBarigade", {0.0f, kSmallBarrierHeight / 2, 0.3f},
            {W, kSmallBarrierHeight, 0.8f});
  AddRemoval(t, 1.0f);
  root.SetActive(false);
  return root;
}

// The visible board spans heights 1.3 to 4.5, but the hit volume spans 0.5 to 7.5. What counts is
// the volume: a runner has to be below 0.5, and the space above the beam is closed as well.
GameObject& BuildLargeBarigade(const TrackLook& l) {
  GameObject& root = engine::CreateObject("LargeBarigade");
  Transform* t = &root.transform();
  const float W = kBarrierWidth;
  for (float side : {-1.0f, 1.0f})
    Shape("Post", t, MeshShape::Box, {side * (W / 2), 2.9f, 0.2f}, {0.3f, 5.8f, 0.3f},
          l.barrierBlack);
  // A high board on posts: the gap below is where a rolling runner slips through.
  Shape("Board", t, MeshShape::Box, {0.0f, 2.9f, 0.2f}, {W, 3.2f, 0.22f}, l.barrierYellow);
  // The bands are 0.04 deeper than the board, so they show on both of its faces.
  for (float x : {-0.9f, 0.0f, 0.9f})
    Shape("Band", t, MeshShape::Box, {x, 2.9f, 0.2f}, {0.32f, 3.2f, 0.26f}, l.barrierBlack);
  Shape("Top Beam", t, MeshShape::Box, {0.0f, 5.65f, 0.2f}, {W + 0.3f, 0.3f, 0.3f}, l.barrierBlack);
  Shape("Lamp", t, MeshShape::Sphere, {0.0f, 6.0f, 0.2f}, {0.45f, 0.45f, 0.45f}, l.barrierRed);
  AddShadow(t, l, {0.7f, 0.0f, 0.9f}, {W + 0.8f, 2.2f});
  AddTagged(t, "Hit", "LargeBarigade", {0.0f, (kLargeBarrierBottom + kLargeBarrierTop) / 2, 0.3f},
            {W, kLargeBarrierTop - kLargeBarrierBottom, 0.8f});
  AddRemoval(t, 1.0f);
  root.SetActive(false);
  return root;
}

// The disc is turned a quarter about x, so its flat face looks along the track. The trigger is
// larger than the disc, 1.3 wide against 1.1 and 1.6 tall, so a near miss still collects it.
GameObject& BuildCoin(const TrackLook& l) {
  GameObject& root = engine::CreateObject("Coin");
  root.tag = "Coin";
  // The collider the runner touches is on the root: the pickup deactivates that object.
  AddCollider(root, {0.0f, kCoinHeight, 0.0f}, {1.3f, 1.6f, 1.3f}, true);
  GameObject& model =
      Shape("Coin Model", &root.transform(), MeshShape::Cylinder, {0.0f, kCoinHeight, 0.0f},
            {1.1f, 0.16f, 1.1f}, l.coin, {90.0f, 0.0f, 0.0f});
  auto& script = root.AddComponent<CoinScript>();
  script.coinRenderer = &model;
  AddRemoval(&root.transform(), 1.0f);
  root.SetActive(false);
  return root;
}

// A pickup's common parts: the tagged trigger on the root, a glow and the removal once passed.
GameObject& PowerUpRoot(const TrackLook& l, const char* name, const char* tag) {
  // The origin is the pickup's middle, so whoever places it has to give it its height above the
  // ground. Unlike the obstacles and the coin, the root is not switched off here.
  GameObject& root = engine::CreateObject(name);
  root.tag = tag;
  AddCollider(root, {0.0f, 0.0f, 0.0f}, {2.0f, 2.2f, 2.0f}, true);
  // The disc lies 2.35 below the middle, well under the trigger's lower edge at -1.1, so touching
  // the glow alone collects nothing.
  Shape("Glow", &root.transform(), MeshShape::Cylinder, {0.0f, -2.35f, 0.0f}, {1.8f, 0.05f, 1.8f},
        l.glow);
  GameObject& removal = kit::Node("Remove When Passed", &root.transform(), {0.0f, 0.0f, 0.0f});
  removal.AddComponent<DestroyPowerUp>();
  return root;
}

GameObject& BuildMagnet(const TrackLook& l) {
  GameObject& root = PowerUpRoot(l, "Magnet", "MagnetPower");
  Transform* t = &root.transform();
  for (float side : {-1.0f, 1.0f}) {
    Shape("Arm", t, MeshShape::Box, {side * 0.45f, 0.05f, 0.0f}, {0.38f, 1.1f, 0.38f}, l.magnetRed);
    Shape("Tip", t, MeshShape::Box, {side * 0.45f, 0.75f, 0.0f}, {0.4f, 0.32f, 0.4f},
          l.magnetSilver);
  }
  // The bend is 1.28 wide, which ends flush with the outer sides of the arms at 0.45 + 0.19 =
  // 0.64, and it overlaps their lower ends.
  Shape("Bend", t, MeshShape::Box, {0.0f, -0.55f, 0.0f}, {1.28f, 0.38f, 0.38f}, l.magnetRed);
  return root;
}

GameObject& BuildJetPack(const TrackLook& l) {
  // The tag is spelled differently from the name, and code that compares tags needs exactly this
  // string.
  GameObject& root = PowerUpRoot(l, "JetPack", "JatPackPower");
  Transform* t = &root.transform();
  for (float side : {-1.0f, 1.0f}) {
    Shape("Tank", t, MeshShape::Cylinder, {side * 0.36f, 0.1f, 0.0f}, {0.55f, 1.3f, 0.55f},
          l.jetOrange);
    Shape("Flame", t, MeshShape::Sphere, {side * 0.36f, -0.8f, 0.0f}, {0.35f, 0.5f, 0.35f},
          l.flame);
  }
  Shape("Strap", t, MeshShape::Box, {0.0f, 0.2f, 0.1f}, {0.5f, 0.7f, 0.3f}, l.magnetSilver);
  return root;
}

GameObject& BuildBoomStick(const TrackLook& l) {
  GameObject& root = PowerUpRoot(l, "BoomStick", "BoomStick");
  Transform* t = &root.transform();
  // The 35 degree turn about z moves the stick's upper end to about (-0.57, 0.72), which is where
  // the head is placed. Changing the angle or the length means moving the head too.
  Shape("Stick", t, MeshShape::Cylinder, {0.0f, -0.1f, 0.0f}, {0.22f, 2.0f, 0.22f}, l.stickWood,
        {0.0f, 0.0f, 35.0f});
  Shape("Head", t, MeshShape::Sphere, {-0.55f, 0.75f, 0.0f}, {0.7f, 0.7f, 0.7f}, l.stickHead);
  return root;
}

GameObject& BuildUnicorn(const TrackLook& l) {
  GameObject& root = PowerUpRoot(l, "Unicorn", "Unicorn");
  Transform* t = &root.transform();
  // The head is on the -z side, so the figure faces the approaching runner. The legs start at the
  // body's underside at -0.3.
  Shape("Body", t, MeshShape::Box, {0.0f, 0.0f, 0.0f}, {0.7f, 0.6f, 1.3f}, l.unicornWhite);
  Shape("Head", t, MeshShape::Box, {0.0f, 0.55f, -0.65f}, {0.45f, 0.5f, 0.55f}, l.unicornWhite);
  Shape("Horn", t, MeshShape::Cylinder, {0.0f, 1.0f, -0.8f}, {0.1f, 0.5f, 0.1f}, l.flame,
        {-25.0f, 0.0f, 0.0f});
  Shape("Mane", t, MeshShape::Box, {0.0f, 0.6f, -0.3f}, {0.2f, 0.5f, 0.4f}, l.unicornPink);
  for (float x : {-0.25f, 0.25f})
    for (float z : {-0.45f, 0.45f})
      Shape("Leg", t, MeshShape::Box, {x, -0.6f, z}, {0.15f, 0.6f, 0.15f}, l.unicornWhite);
  Shape("Tail", t, MeshShape::Box, {0.0f, 0.15f, 0.75f}, {0.15f, 0.45f, 0.3f}, l.unicornPink);
  return root;
}

GameObject& BuildBooster(const TrackLook& l) {
  GameObject& root = PowerUpRoot(l, "ScoreBooster", "BoostPower");
  Transform* t = &root.transform();
  Shape("Badge", t, MeshShape::Cylinder, {0.0f, 0.0f, 0.0f}, {1.5f, 0.2f, 1.5f}, l.boostYellow,
        {90.0f, 0.0f, 0.0f});
  // Once turned, the badge's faces lie at z -0.1 and 0.1, so the label floats 0.05 in front of the
  // near one.
  GameObject& label = kit::Node("Label", t, {0.0f, 0.0f, -0.15f});
  auto& text = label.AddComponent<engine::TextMesh>();
  text.text = "2x";
  text.characterSize = 0.9f;
  // Only the colour is taken from the material, as it is at the time of building.
  text.color = l.boostText->color;
  return root;
}

}  // namespace

// The look is moved into the closure, which keeps it alive for as long as the template or a copy
// of it exists. It must not be null, because it is dereferenced at each build.
engine::ObjectTemplate LookTemplate(std::string name, LookPtr look,
                                    GameObject& (*build)(const TrackLook&)) {
  return {std::move(name),
          [look = std::move(look), build]() -> GameObject& { return build(*look); }};
}

// The two trains write their closures out, because BuildTrainCar also needs a name and a body
// material, which the function pointer of LookTemplate has no place for.
engine::ObjectTemplate RedTrainTemplate(LookPtr look) {
  return {"RedTrain",
          [look]() -> GameObject& { return BuildTrainCar(*look, "RedTrain", look->redBody); }};
}
engine::ObjectTemplate GreenTrainTemplate(LookPtr look) {
  return {"GreenTrain",
          [look]() -> GameObject& { return BuildTrainCar(*look, "GreenTrain", look->greenBody); }};
}
engine::ObjectTemplate SlantTrainTemplate(LookPtr look) {
  return LookTemplate("SlantTrain", std::move(look), &BuildSlantTrain);
}
engine::ObjectTemplate SmallBarigadeTemplate(LookPtr look) {
  return LookTemplate("SmallBarigade", std::move(look), &BuildSmallBarigade);
}
engine::ObjectTemplate LargeBarigadeTemplate(LookPtr look) {
  return LookTemplate("LargeBarigade", std::move(look), &BuildLargeBarigade);
}
engine::ObjectTemplate CoinTemplate(LookPtr look) {
  return LookTemplate("Coin", std::move(look), &BuildCoin);
}

// The look is copied into each entry, not moved, so the five pickups share one set of materials.
std::vector<engine::ObjectTemplate> PowerUpTemplates(LookPtr look) {
  return {LookTemplate("Magnet", look, &BuildMagnet), LookTemplate("JetPack", look, &BuildJetPack),
          LookTemplate("BoomStick", look, &BuildBoomStick),
          LookTemplate("Unicorn", look, &BuildUnicorn),
          LookTemplate("ScoreBooster", look, &BuildBooster)};
}

// Builds the gem at once under the given parent instead of returning a template. It gets no
// removal child, so its lifetime follows the parent's. Two boxes turned differently through the
// same centre give it its facets.
GameObject& AddGem(const TrackLook& look, Transform* parent, glm::vec3 position) {
  GameObject& gem = kit::Node("Gem", parent, position);
  gem.tag = "Gem";
  AddCollider(gem, {0.0f, 0.0f, 0.0f}, {1.3f, 1.4f, 1.3f}, true);
  Shape("Gem Model", &gem.transform(), MeshShape::Box, {0.0f, 0.0f, 0.0f}, {0.75f, 0.75f, 0.75f},
        look.gem, {45.0f, 0.0f, 45.0f});
  Shape("Gem Crown", &gem.transform(), MeshShape::Box, {0.0f, 0.0f, 0.0f}, {0.5f, 0.95f, 0.5f},
        look.gem, {0.0f, 45.0f, 0.0f});
  return gem;
}

}  // namespace ld::scenes
