#pragma once
// Inside of the engine, shared by the engine's own source files only (game code never includes it).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/tween_system.h"
#include "platform/engine/ui_system.h"

namespace ld::engine {

class Animation;
class ParticleSystem;
class MeshRenderer;
class Camera;

struct Engine::Impl {
  PhysicsWorld physics;
  UISystem ui;

  explicit Impl(Engine& owner, const EngineConfig& config);

  Engine& engine;
  EngineConfig config;

  // --- clock, generator, input, platform ---
  TimeState time;
  double scaledTime = 0.0;  // double: float time loses the 0.02 s steps after a few hours
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;
  RandomGenerator random;
  InputState input;
  RenderSettings renderSettings;
  glm::ivec2 screen{720, 1280};
  PlatformHooks hooks;
  bool quitRequested = false;
  bool focused = true;
  bool inBackground = false;
  std::vector<std::string> openedUrls;
  std::vector<std::string> screenshotRequests;
  std::vector<std::function<void()>> endOfFrameHooks;
  std::vector<std::function<void(std::string_view)>> sceneLoadHooks;

  // --- scenes ---
  struct SceneEntry {
    std::string name;
    int buildIndex;
    std::function<void()> builder;
  };
  std::vector<SceneEntry> scenes;
  int pendingScene = -1;  // index into scenes
  std::string activeSceneName;
  int activeSceneBuildIndex = -1;

  // --- objects and their lifecycle ---
  std::vector<std::unique_ptr<GameObject>> owned;  // creation order, parallel to `objects`
  std::vector<GameObject*> objects;
  std::vector<GameObject*> pendingAwake;  // created, waiting for their build to end
  int buildDepth = 0;
  std::vector<Component*> startPending;
  std::vector<Component*> updateList, lateUpdateList, fixedUpdateList;
  std::vector<Component*> tickSnapshot;
  std::vector<GameObject*> subtreeScratch;  // shared by nested activations: each uses a range
  std::vector<GameObject*> destroyQueue;
  std::vector<GameObject*> destroyBatch;
  std::vector<GameObject*> teardownScratch;  // TearDown's subtree, kept for its capacity
  struct DelayedDestroy {
    GameObject* object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys;
  bool anyDead = false;

  // Components the engine drives outside the ticks, registered when attached.
  std::vector<Animation*> animations;
  std::vector<ParticleSystem*> particleSystems;
  // Renderers that are on (enabled, object active), in the order they came on; one that goes off
  // leaves a hole, closed up before the next visibility pass.
  std::vector<MeshRenderer*> meshRenderers;
  bool rendererHoles = false;
  void RendererOn(MeshRenderer& r);
  void RendererOff(MeshRenderer& r);
  std::vector<Camera*> cameras;

  Scheduler scheduler;
  RoutineRunner routines;
  TweenSystem tweens;

  // --- named resources ---
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> audioClips;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
  AudioBackend* audioBackend = nullptr;

  // --- lifecycle helpers (engine.cpp) ---
  void BeginBuild() { ++buildDepth; }
  void EndBuild();
  void FlushAwake();
  void Attached(GameObject& object, Component& component);
  // Awake (first time) and OnEnable of one object's components; queues their Start.
  void AwakenAndEnable(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  // Puts root and its descendants that are active themselves on subtreeScratch; returns where
  // they begin (they end at its size). The caller shrinks it back to that.
  std::size_t GatherActiveSubtree(GameObject& root);
  void ActivateSubtree(GameObject& root);
  void DeactivateSubtree(GameObject& root);
  void RunStartPhase();
  void Tick(std::vector<Component*>& list, unsigned bit, void (Component::*method)());
  void MarkDestroyed(GameObject& object);
  void ProcessDestroys();
  // Tears down everything queued or marked for destruction, then frees it.
  void TearDownQueued();
  void TearDown(GameObject& root);
  void FreeDead();
  void DestroyAll(bool keepKept);
  void LoadPendingScene();
  // Tells the components of the application events the input holds (stage 1b).
  void DeliverAppEvents();
  void UpdateVisibility();
  // A press at a screen point that no interface element covers: OnMouseDown on the components of
  // the nearest collider met by the main camera's ray (scene_press.cpp).
  void PressInScene(glm::vec2 screenPoint);
  // The pressed object's components, kept between presses so a press takes nothing from the heap.
  std::vector<Ref<Component>> pressHandlers;
  // First enabled camera tagged "MainCamera" on an active object, else the first enabled one.
  Camera* MainCamera() const;
};

}  // namespace ld::engine
