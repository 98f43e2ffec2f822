/*
 * Assembles the run scene's track out of engine objects and the templates they draw on. One look
 * is made first and handed to the template builders, so models, blocks, power-ups and platforms
 * share it. The bend of the world is set on the game manager next, then come the pools, the block
 * manager, the power-ups, the platform chain and the objectives. Each manager is an object with
 * one component whose public fields are filled straight after it is added.
 */
#include "scenes/track/track_scene.h"

#include <string>
#include <utility>

#include "core/game_manager.h"
#include "core/game_settings.h"
#include "platform/engine/engine.h"
#include "progress/data_presistance.h"
#include "progress/objective_manager.h"
#include "scenes/track/block_grids.h"
#include "scenes/track/track_fittings.h"
#include "scenes/track/track_look.h"
#include "scenes/track/track_models.h"
#include "scenes/track/track_platforms.h"
#include "track/block_manager.h"
#include "track/object_pooling.h"
#include "track/object_pooling_manager.h"
#include "track/platform_manager.h"
#include "track/power_up_generator.h"
#include "track/upper_coins_script.h"

namespace ld::scenes {

namespace {

// The chain starts behind the runner (who stands at z = 0), so the camera sees track behind it.
constexpr glm::vec3 kStartPos{0.0f, 0.0f, -20.0f};
constexpr int kPlatforms = 4;
// The bend of the world toward the horizon: down and a little to the right with distance.
constexpr glm::vec4 kTrackCurve{0.0011f, -0.0012f, 0.0f, 0.0f};

// The templates move into the new component. The returned pointer is not owning: the component
// belongs to its object, so the pointer is good only while that object lives.
ObjectPooling* Pool(engine::Transform* parent, std::string name,
                    std::vector<engine::ObjectTemplate> templates) {
  auto& object = engine::CreateObject(std::move(name), parent);
  auto& pool = object.AddComponent<ObjectPooling>();
  pool.objectToPool = std::move(templates);
  return &pool;
}

void BuildPools(const LookPtr& look) {
  auto& root = engine::CreateObject("ObjectPoolingManager");
  auto& pools = root.AddComponent<ObjectPoolingManager>();
  // Each pool becomes a child of the manager's object, and the manager keeps pointers to these
  // children. Every pool here gets a list of exactly one template.
  engine::Transform* t = &root.transform();
  pools.coinPool = Pool(t, "Coin Pool", {CoinTemplate(look)});
  pools.redTrainPool = Pool(t, "Red Train Pool", {RedTrainTemplate(look)});
  pools.greenTrainPool = Pool(t, "Green Train Pool", {GreenTrainTemplate(look)});
  pools.slantTrainPool = Pool(t, "Slant Train Pool", {SlantTrainTemplate(look)});
  pools.smallBarigadePool = Pool(t, "Small Barigade Pool", {SmallBarigadeTemplate(look)});
  pools.largeBarigadePool = Pool(t, "Large Barigade Pool", {LargeBarigadeTemplate(look)});
}

void BuildBlocks(const LookPtr& look) {
  auto& blocks = engine::CreateObject("BlockManager").AddComponent<BlockManager>();
  // The opening block is kept apart from the list below, which follows the order of BlockGrids().
  blocks.firstBlock = BlockTemplate(FirstBlockGrid(), look);
  for (const BlockGrid& grid : BlockGrids())
    blocks.blockPrefabs.push_back(BlockTemplate(grid, look));
}

// The track's curve, unless the run's manager was given one of its own.
void CurveTheTrack() {
  // The manager is looked up by name. Without that object or its component no curve is set, and
  // the rest of the track is still built.
  engine::GameObject* object = engine::Engine::current()->Find("GameManager");
  GameManager* manager = object ? object->GetComponent<GameManager>() : nullptr;
  if (!manager) return;
  // This reads platformCurveAmount before the step below may overwrite it, so the order matters.
  // With an amount of zero and reduced motion on, trackCurve still receives kTrackCurve while
  // platformCurveAmount stays zero; with reduced motion off, both end up as kTrackCurve.
  manager->trackCurve =
      manager->platformCurveAmount == glm::vec4(0.0f) ? kTrackCurve : manager->platformCurveAmount;
  // Reduced motion keeps the track straight.
  if (manager->platformCurveAmount == glm::vec4(0.0f) && !GameSettings::reducedMotion())
    manager->platformCurveAmount = kTrackCurve;
}

}  // namespace

void BuildTrack() {
  const LookPtr look = MakeTrackLook();
  CurveTheTrack();
  BuildPools(look);
  BuildBlocks(look);

  auto& power = engine::CreateObject("PowerUpGenerator").AddComponent<PowerUpGenerator>();
  power.powerUps = PowerUpTemplates(look);
  engine::CreateObject("UpperCoinsScript").AddComponent<UpperCoinsScript>();

  auto& chain = engine::CreateObject("PlatformManager").AddComponent<PlatformManager>();
  chain.startPos = kStartPos;
  chain.minNoOfPlatform = kPlatforms;
  chain.platform = PlatformTemplates(look);

  auto& progress = engine::CreateObject("Objectives");
  progress.AddComponent<DataPresistance>();
  auto& objectives = progress.AddComponent<_ObjectiveManager>();

  // The fittings keep a plain pointer to the objective manager, so that component has to exist
  // before this line.
  engine::CreateObject("Track Fittings").AddComponent<TrackFittings>().objectives = &objectives;
}

}  // namespace ld::scenes
