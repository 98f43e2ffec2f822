#include "scenes/track/track_props.h"

#include <array>
#include <memory>
#include <string>

#include "platform/engine/physics.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/track/crossing_again.h"
#include "scenes/track/track_dimensions.h"
#include "track/action_on_collision.h"
#include "track/hammer_movement.h"
#include "track/item_control.h"
#include "track/rotation_script.h"
#include "track/scale_up_down.h"
#include "track/simple_translation.h"
#include "track/terrain_rand.h"
#include "track/translation_script.h"

namespace ld::scenes {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using kit::Node;
using kit::Paint;
using kit::Rgb;
using kit::Shape;
using namespace track;

constexpr float L = kPlatformLength;

// A back-and-forth line that starts the same way every time: drawing its direction from the
// game's generator would change every draw of the run after it.
TranslationScript& Line(GameObject& object, float speed, float distance, float angle) {
  auto& line = object.AddComponent<TranslationScript>();
  line.translate = true;
  line.randomDirection = false;
  line.speed = speed;
  line.distance = distance;
  line.angle = angle;
  return line;
}

// A three-bladed wheel on a mast, turning to face down the track: seen from behind the runner,
// its blades sweep a full circle.
void WindWheel(const TrackLook& l, Transform* t, glm::vec3 foot, float speed) {
  Shape("Mast", t, MeshShape::Cylinder, foot + glm::vec3(0, 6.0f, 0), {0.5f, 12.0f, 0.5f}, l.fence);
  Shape("Nacelle", t, MeshShape::Box, foot + glm::vec3(0, 12.0f, 0.2f), {0.9f, 0.9f, 1.6f},
        l.fence);
  GameObject& rotor = Node("Wind Wheel", t, foot + glm::vec3(0, 12.0f, -0.7f));
  auto& spin = rotor.AddComponent<RotationScript>();
  spin.rotate = true;
  spin.speed = speed;
  Shape("Hub", &rotor.transform(), MeshShape::Sphere, {0, 0, 0}, glm::vec3(0.8f), l.barrierRed);
  for (float angle : {0.0f, 120.0f, 240.0f}) {
    GameObject& arm = Node("Blade Arm", &rotor.transform(), {0, 0, 0}, {0, 0, angle});
    Shape("Blade", &arm.transform(), MeshShape::Box, {0, 2.6f, 0}, {0.7f, 4.8f, 0.12f}, l.fence);
    Shape("Blade Tip", &arm.transform(), MeshShape::Box, {0, 4.6f, 0}, {0.72f, 0.8f, 0.14f},
          l.barrierRed);
  }
}

// A flower at the edge of the line, small until the magnet's reach brushes it (from the outer lane
// on its side); then it blooms big for a while.
void MagnetFlower(const TrackLook& l, Transform* t, glm::vec3 at,
                  const std::shared_ptr<engine::Material>& petals) {
  GameObject& flower = Node("Flower", t, at);
  auto& volume = flower.AddComponent<engine::Collider>();
  volume.isTrigger = true;
  volume.center = {0, 0.7f, 0};
  volume.size = {1.0f, 1.4f, 1.0f};
  flower.AddComponent<ActionOnCollision>();
  Shape("Stem", &flower.transform(), MeshShape::Cylinder, {0, 0.45f, 0}, {0.1f, 0.9f, 0.1f},
        l.tree);
  Shape("Petals", &flower.transform(), MeshShape::Sphere, {0, 1.0f, 0}, {0.9f, 0.35f, 0.9f},
        petals);
  Shape("Heart", &flower.transform(), MeshShape::Sphere, {0, 1.12f, 0}, glm::vec3(0.35f),
        l.barrierYellow);
}

// A bird: a body and two wings.
GameObject& Bird(Transform* t, const char* name, glm::vec3 at,
                 const std::shared_ptr<engine::Material>& feathers) {
  GameObject& bird = Shape(name, t, MeshShape::Sphere, at, {0.9f, 0.6f, 1.4f}, feathers);
  Shape("Wing", &bird.transform(), MeshShape::Box, {0, 0.1f, 0}, {3.2f, 0.12f, 0.6f}, feathers,
        {0, 0, 12});
  return bird;
}

// A poster of a few bold colours, swapped per platform by the town's posters.
std::shared_ptr<const engine::Texture> Poster(int index) {
  static constexpr std::array<std::array<int, 3>, 4> kColours{{{0xffca28, 0xe53935, 0x1e88e5},
                                                               {0x26c6da, 0xffffff, 0x7e57c2},
                                                               {0x66bb6a, 0xfff176, 0x3e2723},
                                                               {0xff7043, 0x263238, 0xffffff}}};
  constexpr int kSize = 16;
  auto texture = std::make_shared<engine::Texture>();
  texture->name = "Poster " + std::to_string(index);
  texture->width = texture->height = kSize;
  texture->rgba.resize(kSize * kSize * 4);
  const auto& c = kColours[static_cast<std::size_t>(index) % kColours.size()];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Background, a big disc and a band of "text".
      const int dx = x - 8, dy = y - 10;
      int rgb = c[0];
      if (dx * dx + dy * dy < 20) rgb = c[1];
      if (y >= 2 && y < 5 && x >= 2 && x < 14) rgb = c[2];
      std::uint8_t* p = &texture->rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
      p[0] = static_cast<std::uint8_t>(rgb >> 16);
      p[1] = static_cast<std::uint8_t>(rgb >> 8);
      p[2] = static_cast<std::uint8_t>(rgb);
      p[3] = 0xff;
    }
  return texture;
}

}  // namespace

void AddOpenLineProps(const TrackLook& l, Transform* t) {
  // Out on the grass at the far end, where the view is wide: they turn against the sky, well
  // above the trains' roofs and clear of the lanes.
  WindWheel(l, t, {-13.0f, 0.0f, 85.0f}, 3.0f);
  WindWheel(l, t, {14.0f, 0.0f, 128.0f}, -2.4f);
  // The grass's scattering settings, kept with the grass.
  auto& scatter = t->gameObject().AddComponent<TerrainRand>();
  scatter.count = 40;
  scatter.randomRotationY = 360.0f;
  // Flowers just outside the fences, where the magnet's reach from the outer lanes ends.
  const std::shared_ptr<engine::Material> petals[] = {Paint("Petals Pink", Rgb(0xff6fb0), 0.2f),
                                                      Paint("Petals White", Rgb(0xfafafa), 0.2f)};
  int i = 0;
  for (float z = 14.0f; z < L - 10.0f; z += 18.0f, ++i)
    for (float side : {-1.0f, 1.0f})
      MagnetFlower(l, t, {side * 7.8f, 0.0f, z + side * 4.0f}, petals[i % 2]);
}

void AddStationProps(const TrackLook& l, Transform* t) {
  // A departure board hung under the canopy, over the platform, sliding to and fro.
  GameObject& board = Node("Departure Board", t, {-9.5f, 4.7f, L / 2 - 8.0f});
  Line(board, 2.0f, 0.8f, 0.0f);
  Shape("Board", &board.transform(), MeshShape::Box, {0, 0, 0}, {2.6f, 0.9f, 0.15f},
        l.buildingWindow);
  Shape("Board Text", &board.transform(), MeshShape::Box, {0, 0.05f, -0.09f}, {2.1f, 0.22f, 0.02f},
        l.lamp);
  // A pigeon bobbing above the platform roof.
  auto feathers = Paint("Pigeon", Rgb(0x8d97a5));
  Line(Bird(t, "Pigeon", {-10.0f, 8.0f, L / 2 + 12.0f}, feathers), 1.5f, 0.6f, 90.0f);
  // A gull over the houses, seen on one pass in six: now there, mostly not.
  auto gull = Paint("Gull", Rgb(0xf5f5f5));
  GameObject& flyer = Bird(t, "Gull", {15.0f, 15.0f, L / 2}, gull);
  Line(flyer, 12.0f, 5.0f, 0.0f).startFromBeginning = true;
}

void AddTownProps(const TrackLook& l, Transform* t) {
  // A hammer on a post at the right wall swings out over the right lane and back every two
  // seconds. Its head hangs above a runner's head, low enough to be seen under the HUD's top rows
  // as the runner comes up to it; its volume over the lane knocks the obstacles of that cell out
  // of the way before the runner comes near.
  const glm::vec3 post{6.1f, 0.0f, track::kBlockGap + 2.5f * track::kCellLength};
  Shape("Hammer Post", t, MeshShape::Box, post + glm::vec3(0, 3.0f, 0), {0.5f, 6.0f, 0.5f},
        l.barrierBlack);
  GameObject& hammer = Node("Hammer", t, post + glm::vec3(0, 5.6f, 0));
  auto& swing = hammer.AddComponent<HammerMovement>();
  swing.direction = -90.0f;  // from along the wall to across the lane
  auto& volume = hammer.AddComponent<engine::Collider>();
  volume.isTrigger = true;
  volume.dynamic = true;  // it looks for the obstacles itself
  volume.center = {-(post.x - 3.0f), -3.6f, 0.0f};
  volume.size = {2.6f, 4.0f, track::kCellLength - 1.0f};  // the whole cell under it
  Shape("Hammer Handle", &hammer.transform(), MeshShape::Box, {0, 0, 1.6f}, {0.25f, 0.25f, 3.2f},
        l.trunk);
  Shape("Hammer Head", &hammer.transform(), MeshShape::Box, {0, 0, 3.3f}, {1.6f, 1.1f, 1.1f},
        l.barrierRed);
  Shape("Hammer Band", &hammer.transform(), MeshShape::Box, {0, 0, 3.3f}, {1.65f, 0.3f, 1.15f},
        l.barrierWhite);
  // A barricade it knocked aside earlier lies against the wall at its foot, off the lane, its top
  // to the wall: what the hammer does is read before the swing is seen. Scenery only (no volume).
  GameObject& knocked = Node("Knocked Barricade", t, {5.1f, 0.0f, post.z - 3.0f}, {0, 0, -40});
  Transform* kt = &knocked.transform();
  for (int i = 0; i < 4; ++i) {
    const float z = -1.05f + 0.7f * static_cast<float>(i);
    Shape("Knocked Board", kt, MeshShape::Box, {0, 1.62f, z}, {0.14f, 0.62f, 0.7f},
          i % 2 == 0 ? l.barrierRed : l.barrierWhite);
  }
  for (float side : {-1.0f, 1.0f})
    Shape("Knocked Post", kt, MeshShape::Box, {0, 0.98f, side * 1.25f}, {0.2f, 1.96f, 0.2f},
          l.barrierWhite);
  // Posters on the left wall's houses, a different one on each platform copy's poster board.
  static const std::array<std::shared_ptr<const engine::Texture>, 4> posters = {
      Poster(0), Poster(1), Poster(2), Poster(3)};
  int k = 0;
  for (float z = 20.0f; z < L - 10.0f; z += 40.0f, ++k) {
    GameObject& board =
        Shape("Poster", t, MeshShape::Box, {-9.5f, 3.2f, z}, {0.1f, 2.4f, 3.6f}, l.fence);
    auto& swap = board.AddComponent<ItemControl>();
    swap.mat = board.GetComponent<engine::MeshRenderer>();
    swap.tex.assign(posters.begin(), posters.end());
    swap.ChangeTexture(k);  // the scene's wiring: one poster per board
  }
}

void AddYardProps(const TrackLook& l, Transform* t) {
  // A small flock crossing high over the yard at a steady speed, from the left, again at every
  // pass of the platform.
  GameObject& flock = Node("Crow Flock", t, {0.0f, 0.0f, 0.0f});
  flock.AddComponent<CrossingAgain>();
  auto feathers = Paint("Crow", Rgb(0x37474f));
  for (int i = 0; i < 3; ++i) {
    GameObject& crow =
        Bird(&flock.transform(), "Crow",
             {-34.0f - 3.0f * static_cast<float>(i), 11.0f + static_cast<float>(i % 2),
              L * 0.4f + 4.0f * static_cast<float>(i)},
             feathers);
    auto& flight = crow.AddComponent<SimpleTranslation>();
    flight.direction = {1.0f, 0.0f, 0.0f};
    flight.speed = 6.0f;
  }
  (void)l;
}

void AddGemMarker(const TrackLook& l, GameObject& gem) {
  GameObject& marker = Node("Gem Marker", &gem.transform(), {0.0f, 0.35f - kGemHeight, 0.0f});
  marker.transform().localScale = glm::vec3(0.2f);
  marker.AddComponent<ScaleUpDown>();
  Shape("Ring", &marker.transform(), MeshShape::Cylinder, {0, 0, 0}, {2.0f, 0.04f, 2.0f}, l.glow);
}

}  // namespace ld::scenes
