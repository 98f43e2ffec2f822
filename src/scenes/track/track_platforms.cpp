/*
 * Builds the four platform scenes and the obstacle blocks as object templates. Each platform
 * builder starts from Base, which lays the ground and track from z 0 to L, then adds its own
 * scenery and ends with a props call that hangs moving pieces under the same root.
 * PlatformTemplates passes the builders on as function pointers, so nothing is built until a
 * template is used. BlockTemplate instead captures a grid and, at each build, turns it into
 * BlockScript columns, gems and a removal node at the far end.
 */
#include "scenes/track/track_platforms.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/physics.h"
#include "scenes/game_play/scene_kit.h"
#include "scenes/track/track_dimensions.h"
#include "scenes/track/track_props.h"
#include "track/active_random_line.h"
#include "track/block_script.h"
#include "track/destroy_obstacle.h"
#include "track/destroy_point_on_platform.h"
#include "track/generate_coins_in_block.h"
#include "track/platform_manager.h"
#include "track/set_shader_offsets.h"

namespace ld::scenes {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using kit::Node;
using kit::Shape;
using namespace track;

constexpr float L = kPlatformLength;

// Scenery placement without touching the game's random generator: a template builds the same
// platform every time, and building one changes no draw of the run.
struct Scatter {
  std::uint32_t state;
  // The state wraps modulo 2^32, and the shift keeps its upper 24 bits, which a float holds
  // exactly, so the result is at least 0 and below 1. From state 11 the next state is 1032213998
  // and the result about 0.240.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Ground, sleepers, rails, the far end and the destroy point: what every platform has.
GameObject& Base(const TrackLook& l, const char* name) {
  GameObject& root = engine::CreateObject(name);
  Transform* t = &root.transform();
  // Shapes are placed by their centre: 1 high and centred at -0.5, the ground has its top at y 0,
  // the level other heights are measured from.
  GameObject& ground =
      Shape("Ground", t, MeshShape::Box, {0.0f, -0.5f, L / 2}, {kTrackWidth, 1.0f, L}, l.ballast);
  // Of the shapes laid here, the ground alone gets a collider; grass, sleepers and rails are only
  // for show.
  ground.AddComponent<engine::Collider>();
  ground.AddComponent<SetShaderOffsets>();
  // Centred 30 beyond the track's edge and 60 wide, each strip meets the ground without
  // overlapping it, its top 0.1 lower.
  for (float side : {-1.0f, 1.0f})
    Shape("Grass", t, MeshShape::Box, {side * (kTrackWidth / 2 + 30.0f), -0.6f, L / 2},
          {60.0f, 1.0f, L}, l.grass);
  // Starting half a step in keeps the 5-unit spacing across the joint between two platforms, as
  // long as L is a multiple of 5.
  for (float z = 2.5f; z < L; z += 5.0f)
    Shape("Sleeper", t, MeshShape::Box, {0.0f, 0.04f, z}, {9.8f, 0.16f, 1.1f}, l.sleeper);
  for (float lane : {-3.0f, 0.0f, 3.0f})
    for (float side : {-0.75f, 0.75f})
      Shape("Rail", t, MeshShape::Box, {lane + side, 0.16f, L / 2}, {0.16f, 0.2f, L}, l.rail);
  // The name is the manager's own constant, so the two sides cannot drift apart.
  Node(PlatformManager::kSpawnPointName, t, {0.0f, 0.0f, L});
  Node("Destroy Point", t, {0.0f, 0.0f, L}).AddComponent<DestroyPointOnPlatform>();
  return root;
}

void Tree(const TrackLook& l, Transform* t, glm::vec3 at, float size) {
  Shape("Trunk", t, MeshShape::Cylinder, at + glm::vec3(0.0f, 1.2f * size, 0.0f),
        {0.5f * size, 2.4f * size, 0.5f * size}, l.trunk);
  Shape("Crown", t, MeshShape::Sphere, at + glm::vec3(0.0f, 3.6f * size, 0.0f),
        {3.0f * size, 3.4f * size, 3.0f * size}, l.tree);
}

void Building(const TrackLook& l, Transform* t, glm::vec3 at, glm::vec3 size, int colour) {
  // The colour number wraps around the list, so callers may keep counting up; the list must not be
  // empty.
  const auto& body = l.buildings[static_cast<size_t>(colour) % l.buildings.size()];
  Shape("Building", t, MeshShape::Box, at + glm::vec3(0.0f, size.y / 2, 0.0f), size, body);
  Shape("Roof", t, MeshShape::Box, at + glm::vec3(0.0f, size.y + 0.3f, 0.0f),
        {size.x + 0.6f, 0.6f, size.z + 0.6f}, l.buildingRoof);
  // One band of windows on the side that faces the track.
  const float face = at.x < 0 ? at.x + size.x / 2 + 0.03f : at.x - size.x / 2 - 0.03f;
  // Bands repeat every 3.5 and stop 1 short of the top: a house 9 high gets them at 2.5 and 6. For
  // a house at x -17 and 8 wide, `face` is -12.97, just outside the wall, so the panes are not
  // buried in it.
  for (float y = 2.5f; y < size.y - 1.0f; y += 3.5f)
    Shape("Windows", t, MeshShape::Box, {face, at.y + y, at.z}, {0.06f, 1.2f, size.z - 1.6f},
          l.buildingWindow);
}

void Fence(const TrackLook& l, Transform* t, float x) {
  Shape("Fence Rail", t, MeshShape::Box, {x, 1.0f, L / 2}, {0.12f, 0.15f, L}, l.fence);
  Shape("Fence Rail", t, MeshShape::Box, {x, 0.5f, L / 2}, {0.12f, 0.15f, L}, l.fence);
  for (float z = 5.0f; z < L; z += 15.0f)
    Shape("Fence Post", t, MeshShape::Box, {x, 0.6f, z}, {0.2f, 1.2f, 0.2f}, l.fence);
}

void CatenaryPoles(const TrackLook& l, Transform* t) {
  for (float z = 10.0f; z < L; z += 45.0f) {
    for (float side : {-1.0f, 1.0f})
      Shape("Pole", t, MeshShape::Box, {side * 6.2f, 6.0f, z}, {0.3f, 12.0f, 0.3f}, l.pole);
    // 12.7 wide, the beam ends flush with the outer sides of the poles at 6.35.
    Shape("Beam", t, MeshShape::Box, {0.0f, 11.8f, z}, {12.7f, 0.3f, 0.3f}, l.pole);
  }
}

GameObject& OpenLine(const TrackLook& l) {
  GameObject& root = Base(l, "Open Line");
  Transform* t = &root.transform();
  for (float side : {-1.0f, 1.0f}) Fence(l, t, side * 6.5f);
  // Trees stand at least 10 from the middle, and the widest crown reaches 2.25 sideways, so none
  // touches the fence at 6.5.
  Scatter s{11u};
  for (float z = 8.0f; z < L; z += 22.0f)
    for (float side : {-1.0f, 1.0f})
      Tree(l, t, {side * s.Range(10.0f, 24.0f), 0.0f, z + s.Range(-6.0f, 6.0f)},
           s.Range(0.9f, 1.5f));
  AddOpenLineProps(l, t);
  return root;
}

GameObject& Station(const TrackLook& l) {
  GameObject& root = Base(l, "Station");
  Transform* t = &root.transform();
  // A platform with a canopy on the left, houses on the right.
  Shape("Platform", t, MeshShape::Box, {-9.0f, 0.6f, L / 2}, {6.0f, 1.2f, L - 20.0f}, l.concrete);
  Shape("Platform Edge", t, MeshShape::Box, {-6.05f, 1.21f, L / 2}, {0.3f, 0.04f, L - 20.0f},
        l.barrierYellow);
  Shape("Canopy", t, MeshShape::Box, {-9.5f, 6.2f, L / 2}, {5.5f, 0.35f, 70.0f}, l.canopy);
  // Five rows, from 30 before the middle to 30 after it, so the 70-long canopy overhangs the end
  // posts by 5. The posts run from the platform's top at 1.2 up into the canopy.
  for (float z = L / 2 - 30.0f; z <= L / 2 + 30.0f; z += 15.0f) {
    Shape("Canopy Post", t, MeshShape::Box, {-10.5f, 3.7f, z}, {0.3f, 5.0f, 0.3f}, l.pole);
    Shape("Bench", t, MeshShape::Box, {-10.0f, 1.6f, z + 7.0f}, {0.8f, 0.4f, 2.5f}, l.trunk);
    Shape("Lamp", t, MeshShape::Sphere, {-8.0f, 5.6f, z}, {0.5f, 0.5f, 0.5f}, l.lamp);
  }
  Scatter s{23u};
  int colour = 0;
  // Houses are at most 18 deep at a spacing of 26, so at least 8 stays free between neighbours
  // whatever is drawn.
  for (float z = 10.0f; z < L; z += 26.0f)
    Building(l, t, {s.Range(13.0f, 16.0f), 0.0f, z + 8.0f},
             {7.0f, s.Range(6.0f, 14.0f), s.Range(12.0f, 18.0f)}, colour++);
  Building(l, t, {-17.0f, 0.0f, L / 2}, {8.0f, 9.0f, 40.0f}, 3);
  AddStationProps(l, t);
  return root;
}

// Alternative pieces beside the line; one of them is hidden at every move.
GameObject& Yard(const TrackLook& l) {
  GameObject& root = Base(l, "Yard");
  Transform* t = &root.transform();
  auto& line = root.AddComponent<ActiveRandomLine>();
  for (float side : {-1.0f, 1.0f}) {
    // Everything on one siding hangs under this node, so that switching the node switches bed,
    // rails and wagons together.
    GameObject& siding = Node(side < 0 ? "Siding Left" : "Siding Right", t, {0.0f, 0.0f, 0.0f});
    Transform* st = &siding.transform();
    const float x = side * 10.0f;
    Shape("Siding Bed", st, MeshShape::Box, {x, -0.45f, L / 2}, {4.0f, 1.0f, L}, l.ballast);
    for (float r : {-0.75f, 0.75f})
      Shape("Siding Rail", st, MeshShape::Box, {x + r, 0.16f, L / 2}, {0.16f, 0.2f, L}, l.rail);
    for (float z = 12.0f; z + 18.0f < L; z += 21.0f) {
      // The odd step of 21 flips the parity each time (12, 33, 54), so colours alternate along a
      // siding; comparing with the side makes opposite wagons differ. At z 12 the left one is
      // brown and the right one blue.
      const bool brown = static_cast<int>(z) % 2 == 0;
      Shape("Parked Wagon", st, MeshShape::Box, {x, 3.4f, z + 9.0f}, {2.6f, 5.6f, 19.0f},
            brown == (side < 0) ? l.freightBrown : l.freightBlue);
      Shape("Parked Roof", st, MeshShape::Box, {x, 6.4f, z + 9.0f}, {2.3f, 0.4f, 18.6f},
            l.trainRoof);
      Shape("Parked Windows", st, MeshShape::Box, {x - side * 1.32f, 4.6f, z + 9.0f},
            {0.06f, 1.2f, 16.0f}, l.window);
    }
    // The list holds plain pointers to nodes under this same root, which carries the script too.
    line.trainsPath.push_back(&siding);
  }
  GameObject& gantry = Node("Signal Gantry", t, {0.0f, 0.0f, L * 0.6f});
  Transform* gt = &gantry.transform();
  for (float side : {-1.0f, 1.0f})
    Shape("Gantry Leg", gt, MeshShape::Box, {side * 7.0f, 7.0f, 0.0f}, {0.5f, 14.0f, 0.5f}, l.pole);
  Shape("Gantry Beam", gt, MeshShape::Box, {0.0f, 14.0f, 0.0f}, {14.5f, 0.8f, 0.8f}, l.pole);
  for (float lane : {-3.0f, 0.0f, 3.0f})
    Shape("Signal", gt, MeshShape::Sphere, {lane, 13.2f, -0.45f}, {0.6f, 0.6f, 0.3f},
          lane == 0.0f ? l.flame : l.greenBody);
  line.trainsPath.push_back(&gantry);
  // These hang from the root and are not in `trainsPath`, so they are no part of the choice
  // between alternatives.
  CatenaryPoles(l, t);
  AddYardProps(l, t);
  return root;
}

GameObject& Town(const TrackLook& l) {
  GameObject& root = Base(l, "Town");
  Transform* t = &root.transform();
  for (float side : {-1.0f, 1.0f}) {
    Shape("Wall", t, MeshShape::Box, {side * 6.8f, 0.7f, L / 2}, {0.5f, 1.4f, L}, l.concrete);
    // Each side has its own seed and first colour, so the two rows do not mirror each other.
    Scatter s{side < 0 ? 31u : 47u};
    int colour = side < 0 ? 1 : 2;
    for (float z = 6.0f; z < L; z += 24.0f)
      Building(l, t, {side * s.Range(12.0f, 15.0f), 0.0f, z + 9.0f},
               {8.0f, s.Range(8.0f, 20.0f), s.Range(14.0f, 20.0f)}, colour++);
  }
  CatenaryPoles(l, t);
  AddTownProps(l, t);
  return root;
}

}  // namespace

// Each template gets its own share of the look, so it stays alive until the last of them is gone.
std::vector<engine::ObjectTemplate> PlatformTemplates(LookPtr look) {
  return {LookTemplate("Open Line", look, &OpenLine), LookTemplate("Station", look, &Station),
          LookTemplate("Yard", look, &Yard), LookTemplate("Town", look, &Town)};
}

engine::ObjectTemplate BlockTemplate(const BlockGrid& grid, LookPtr look) {
  // The builder runs later and keeps only this pointer, so the grid must outlive the template.
  const BlockGrid* g = &grid;  // the grids are static tables
  return {std::string(grid.name), [g, look = std::move(look)]() -> GameObject& {
            GameObject& root = engine::CreateObject("Block " + std::string(g->name));
            // The columns are made afresh at each build, which is why their lists can be moved
            // into the script; `gemRows` is not moved and is still read below.
            BlockColumns columns = ColumnsOf(*g);
            auto& script = root.AddComponent<BlockScript>();
            // The script's gap, cell length and lanes are filled in before `length()` is read for
            // the removal node.
            script.initialTrainGap = kBlockGap;
            script.trainLength = kCellLength;
            script.leftLaneItem = std::move(columns.left);
            script.centerLaneItem = std::move(columns.center);
            script.rightLaneItem = std::move(columns.right);
            root.AddComponent<GenerateCoinsInBlock>();
            // Gems stand in lane 1, 6 into their cell: row 2 lies at the gap plus two cells plus
            // 6. AddGem returns the gem's root, and the marker ring hangs under it.
            for (int row : columns.gemRows)
              AddGemMarker(*look,
                           AddGem(*look, &root.transform(),
                                  {LaneX(1), kGemHeight,
                                   kBlockGap + static_cast<float>(row) * kCellLength + 6.0f}));
            // A passed block is switched off: its gems leave the contacts and the drawing.
            Node("Remove When Passed", &root.transform(), {0.0f, 0.0f, script.length()})
                .AddComponent<DestroyObstacle>();
            return root;
          }};
}

}  // namespace ld::scenes
