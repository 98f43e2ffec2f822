#include "platform/engine/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/animation.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"

namespace ld::engine {
namespace {

constexpr std::string_view kModule = "Engine";
constexpr int kMaxPhysicsTicksPerFrame = 10;

std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}

}  // namespace

// --- Impl: lifecycle ---------------------------------------------------------------------------

Engine::Impl::Impl(Engine& owner, const EngineConfig& cfg)
    : engine(owner), config(cfg), random(cfg.seed), screen(cfg.screenWidth, cfg.screenHeight) {
  time.fixedDeltaTime = cfg.fixedDeltaTime;
  time.maximumDeltaTime = cfg.maximumDeltaTime;
  // Room for a run's renderers from the start: objects coming back from their pools must not
  // grow the list in the middle of a run.
  meshRenderers.reserve(2048);
  // The same for the components of a pressed object, gathered afresh at every press.
  pressHandlers.reserve(32);
}

void Engine::Impl::EndBuild() {
  if (--buildDepth == 0) FlushAwake();
}

void Engine::Impl::FlushAwake() {
  // Awake of one object may build others: those are awakened by their own Instantiate, or by the
  // next round of this loop when made with CreateObject, after the current batch.
  while (!pendingAwake.empty() && buildDepth == 0) {
    std::vector<GameObject*> batch;
    batch.swap(pendingAwake);
    for (GameObject* object : batch) object->built_ = true;
    for (GameObject* object : batch) {
      if (object->destroyPending_ || object->awoken_ || !object->activeInHierarchy()) continue;
      AwakenAndEnable(*object);
    }
  }
}

void Engine::Impl::AwakenAndEnable(GameObject& object) {
  object.awoken_ = true;
  // Components added from inside these callbacks are handled by Attached at once.
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = object.components_[i].get();
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && !object.destroyPending_ && object.activeInHierarchy()) EnableComponent(*c);
  }
}

void Engine::Impl::EnableComponent(Component& c) {
  c.OnEnable();
  if (!c.started_) startPending.push_back(&c);
}

void Engine::Impl::DisableComponent(Component& c) {
  c.OnDisable();
}

void Engine::Impl::Attached(GameObject& object, Component& c) {
  if (auto* a = dynamic_cast<Animation*>(&c)) animations.push_back(a);
  if (auto* p = dynamic_cast<ParticleSystem*>(&c)) particleSystems.push_back(p);
  if (auto* cam = dynamic_cast<Camera*>(&c)) cameras.push_back(cam);
  if (!object.awoken_ || !object.activeInHierarchy() || object.destroyPending_) return;
  c.awoken_ = true;
  c.Awake();
  if (c.enabled_ && !c.destroyed_ && object.activeInHierarchy()) EnableComponent(c);
}

std::size_t Engine::Impl::GatherActiveSubtree(GameObject& root) {
  // Nested (de)activations from OnEnable or OnDisable gather above this call's range.
  const std::size_t begin = subtreeScratch.size();
  subtreeScratch.push_back(&root);
  for (std::size_t i = begin; i < subtreeScratch.size(); ++i)
    for (Transform* child : subtreeScratch[i]->transform_.children_)
      if (child->owner_->activeSelf_) subtreeScratch.push_back(child->owner_);
  return begin;
}

void Engine::Impl::ActivateSubtree(GameObject& root) {
  const std::size_t begin = GatherActiveSubtree(root);
  const std::size_t end = subtreeScratch.size();
  for (std::size_t i = begin; i < end; ++i) {
    GameObject& object = *subtreeScratch[i];
    if (!object.built_ || object.destroyPending_ || !object.activeInHierarchy()) continue;
    AwakenAndEnable(object);
  }
  subtreeScratch.resize(begin);
}

void Engine::Impl::DeactivateSubtree(GameObject& root) {
  const std::size_t begin = GatherActiveSubtree(root);
  const std::size_t end = subtreeScratch.size();
  for (std::size_t i = begin; i < end; ++i) {
    GameObject& object = *subtreeScratch[i];
    if (!object.awoken_ || object.dead_) continue;
    for (std::size_t k = 0; k < object.components_.size(); ++k) {
      Component* c = object.components_[k].get();
      routines.StopAll(*c);
      if (c->awoken_ && c->enabled_ && !c->destroyed_) DisableComponent(*c);
    }
  }
  subtreeScratch.resize(begin);
}

void Engine::Impl::RunStartPhase() {
  FlushAwake();
  // Index loop: objects made by a Start are awakened here and started in this same phase.
  for (std::size_t i = 0; i < startPending.size(); ++i) {
    Component* c = startPending[i];
    // One that was disabled again before its Start is queued anew by its next OnEnable.
    if (c->started_ || c->destroyed_ || c->owner_->destroyPending_ || !c->isActiveAndEnabled())
      continue;
    c->started_ = true;
    c->Start();
    if (c->tickMask_ & 1u) updateList.push_back(c);
    if (c->tickMask_ & 2u) lateUpdateList.push_back(c);
    if (c->tickMask_ & 4u) fixedUpdateList.push_back(c);
    FlushAwake();
  }
  startPending.clear();
}

void Engine::Impl::Tick(std::vector<Component*>& list, unsigned bit, void (Component::*method)()) {
  // Over a snapshot: components started during the tick wait for the next one, and a component
  // destroyed during it stays allocated until the end of the frame.
  tickSnapshot.assign(list.begin(), list.end());
  bool dropped = false;
  for (Component* c : tickSnapshot) {
    if (!(c->tickMask_ & bit) || c->destroyed_) continue;
    if (!c->enabled_ || c->owner_->destroyPending_ || !c->owner_->activeInHierarchy()) continue;
    (c->*method)();
    // The base versions clear their bit: the class has no such tick, so it leaves the list.
    if (!(c->tickMask_ & bit)) dropped = true;
  }
  if (dropped) std::erase_if(list, [bit](const Component* c) { return !(c->tickMask_ & bit); });
}

void Engine::Impl::MarkDestroyed(GameObject& object) {
  object.destroyPending_ = true;
  for (Transform* child : object.transform_.children_) MarkDestroyed(*child->owner_);
}

void Engine::Impl::TearDown(GameObject& root) {
  if (root.dead_) return;
  // The list of the last teardown is reused, so that destroying a power-up costs no allocation.
  // Taken out while in use: an OnDisable or OnDestroy that tears down more gets a list of its own.
  std::vector<GameObject*> subtree;
  subtree.swap(teardownScratch);
  subtree.clear();
  subtree.push_back(&root);
  for (std::size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform_.children_)
      if (!child->owner_->dead_) subtree.push_back(child->owner_);
  for (GameObject* object : subtree) {
    object->destroyPending_ = true;
    object->dead_ = true;
  }
  // OnDisable of everything first, then OnDestroy: a component's OnDestroy may still look at its
  // neighbours, which must not have been torn down yet.
  for (GameObject* object : subtree) {
    if (!object->awoken_ || !object->activeInHierarchy()) continue;
    for (const auto& c : object->components_)
      if (c->awoken_ && c->enabled_ && !c->destroyed_) DisableComponent(*c);
  }
  for (GameObject* object : subtree)
    for (const auto& c : object->components_)
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
  for (GameObject* object : subtree)
    for (const auto& c : object->components_) c->destroyed_ = true;
  anyDead = true;
  teardownScratch.swap(subtree);
}

void Engine::Impl::ProcessDestroys() {
  if (!delayedDestroys.empty()) {
    for (const DelayedDestroy& d : delayedDestroys)
      if (d.due <= scaledTime && !d.object->destroyPending_) {
        MarkDestroyed(*d.object);
        destroyQueue.push_back(d.object);
      }
    std::erase_if(delayedDestroys, [this](const DelayedDestroy& d) {
      return d.due <= scaledTime || d.object->destroyPending_;
    });
  }
  if (destroyQueue.empty()) return;
  TearDownQueued();
}

void Engine::Impl::TearDownQueued() {
  // OnDestroy may destroy more objects: keep going until the queue stays empty.
  while (!destroyQueue.empty()) {
    destroyBatch.swap(destroyQueue);
    for (GameObject* object : destroyBatch) TearDown(*object);
    destroyBatch.clear();
  }
  // An object moved out of a destroyed subtree after the Destroy call is still destroyed.
  for (GameObject* object : objects)
    if (object->destroyPending_ && !object->dead_) TearDown(*object);
  FreeDead();
}

void Engine::Impl::FreeDead() {
  if (!anyDead) return;
  anyDead = false;
  // Everything that may point at a dead object or component lets go before anything is freed.
  scheduler.DropDestroyed();
  routines.Collect();
  tweens.DropDestroyed();
  const auto deadComponent = [](const Component* c) { return c->destroyed_; };
  std::erase_if(startPending, deadComponent);
  std::erase_if(updateList, deadComponent);
  std::erase_if(lateUpdateList, deadComponent);
  std::erase_if(fixedUpdateList, deadComponent);
  std::erase_if(animations, deadComponent);
  std::erase_if(particleSystems, deadComponent);
  std::erase_if(cameras, deadComponent);
  const auto deadObject = [](const GameObject* o) { return o->dead_; };
  std::erase_if(pendingAwake, deadObject);
  std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return d.object->dead_; });
  std::erase_if(objects, deadObject);
  // Unlink surviving parents from their dead children (and the dead from each other) first.
  for (const auto& object : owned) {
    if (!object->dead_) continue;
    Transform& t = object->transform_;
    if (t.parent_ && !t.parent_->owner_->dead_) std::erase(t.parent_->children_, &t);
  }
  std::erase_if(owned, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

void Engine::Impl::DestroyAll(bool keepKept) {
  for (GameObject* object : objects) {
    if (object->transform_.parent_ || object->destroyPending_) continue;
    if (keepKept && object->keep_) continue;
    MarkDestroyed(*object);
    destroyQueue.push_back(object);
  }
  TearDownQueued();
}

void Engine::Impl::LoadPendingScene() {
  if (pendingScene < 0) return;
  // A copy: the builder may register scenes, which can move the table under a reference.
  const SceneEntry scene = scenes[static_cast<std::size_t>(pendingScene)];
  pendingScene = -1;
  Log(kModule, "loading scene '" + scene.name + "'");
  DestroyAll(/*keepKept=*/true);
  for (std::size_t i = 0; i < sceneLoadHooks.size(); ++i) sceneLoadHooks[i](scene.name);
  activeSceneName = scene.name;
  activeSceneBuildIndex = scene.buildIndex;
  BeginBuild();
  if (scene.builder) scene.builder();
  EndBuild();
  RunStartPhase();
}

void Engine::Impl::DeliverAppEvents() {
  for (int i = 0; i < input.appEventCount; ++i) {
    const AppEvent event = input.appEvents[static_cast<std::size_t>(i)];
    const bool focusEvent = event == AppEvent::FocusLost || event == AppEvent::FocusGained;
    const bool on = event == AppEvent::FocusGained || event == AppEvent::EnteredBackground;
    bool& state = focusEvent ? focused : inBackground;
    if (state == on) continue;  // nothing changed: the components heard it already
    state = on;
    Log(kModule, "application: " + std::string(ToString(event)));
    // A snapshot: a component may create, activate or destroy objects while it hears the event.
    std::vector<Component*> listeners;
    for (GameObject* object : objects) {
      if (object->destroyPending_ || !object->activeInHierarchy()) continue;
      for (const auto& c : object->components_)
        if (c->awoken_ && c->enabled_ && !c->destroyed_) listeners.push_back(c.get());
    }
    for (Component* c : listeners) {
      // One heard earlier may have destroyed or switched off a later one.
      if (c->destroyed_ || c->owner_->destroyPending_ || !c->isActiveAndEnabled()) continue;
      if (focusEvent)
        c->OnApplicationFocus(on);
      else
        c->OnApplicationPause(on);
    }
    FlushAwake();
  }
}

Camera* Engine::Impl::MainCamera() const {
  Camera* first = nullptr;
  for (Camera* cam : cameras) {
    if (cam->destroyed_ || !cam->isActiveAndEnabled()) continue;
    if (cam->gameObject().CompareTag("MainCamera")) return cam;
    if (!first) first = cam;
  }
  return first;
}

void Engine::Impl::RendererOn(MeshRenderer& r) {
  r.slot_ = meshRenderers.size();
  meshRenderers.push_back(&r);
}

void Engine::Impl::RendererOff(MeshRenderer& r) {
  meshRenderers[r.slot_] = nullptr;
  rendererHoles = true;
  r.listedBy_ = nullptr;
  r.visible_ = false;
}

void Engine::Impl::UpdateVisibility() {
  if (rendererHoles) {
    rendererHoles = false;
    std::erase(meshRenderers, nullptr);
    for (std::size_t i = 0; i < meshRenderers.size(); ++i) meshRenderers[i]->slot_ = i;
  }
  const Camera* cam = MainCamera();
  // The renderers of one model sit side by side in the list under one parent: the view's planes
  // are brought into the parent's space once for the run of its renderers, and each box is tested
  // in that space.
  // Models hang from shared parents (a pool, a train's body): the placements worked out in this
  // pass are kept in a small table, so a chain is walked only up to the first known link.
  const glm::vec4* planes = cam ? cam->Frustum() : nullptr;
  struct Known {
    const Transform* transform = nullptr;
    MeshRenderer::Placement placement;
  };
  std::array<Known, 64> known{};
  const auto placementOf = [&known](const auto& self,
                                    const Transform* t) -> MeshRenderer::Placement {
    if (!t) return {};
    Known& k = known[(reinterpret_cast<std::uintptr_t>(t) / sizeof(Transform)) % known.size()];
    if (k.transform == t) return k.placement;
    const MeshRenderer::Placement p = MeshRenderer::Compose(self(self, t->parent()), *t);
    k = {t, p};
    return p;
  };
  const Transform* parent = nullptr;
  bool haveParent = false;
  MeshRenderer::Planes parentPlanes;
  for (MeshRenderer* r : meshRenderers) {
    if (!planes) {
      r->visible_ = false;
      continue;
    }
    const Transform* p = r->gameObject().transform().parent();
    if (!haveParent || p != parent) {
      haveParent = true;
      parent = p;
      MeshRenderer::PlanesInto(planes, placementOf(placementOf, p), parentPlanes);
    }
    r->visible_ = r->InPlanes(parentPlanes);
  }
}

// --- Engine --------------------------------------------------------------------------------------

Engine::Engine(EngineConfig config) : impl_(std::make_unique<Impl>(*this, config)) {
  LiveEngines().push_back(this);
}

Engine::~Engine() {
  // Torn down while still current, so OnDestroy callbacks that reach for the engine find this one.
  impl_->DestroyAll(/*keepKept=*/false);
  std::erase(LiveEngines(), this);
}

Engine* Engine::current() {
  const auto& live = LiveEngines();
  return live.empty() ? nullptr : live.back();
}

void Engine::RegisterScene(std::string name, int buildIndex, std::function<void()> builder) {
  for (auto& scene : impl_->scenes) {
    if (scene.name == name || scene.buildIndex == buildIndex) {
      LogWarning(kModule, "scene '" + name + "' replaces an earlier registration");
      scene = {std::move(name), buildIndex, std::move(builder)};
      return;
    }
  }
  impl_->scenes.push_back({std::move(name), buildIndex, std::move(builder)});
}

void Engine::LoadScene(std::string_view name) {
  for (std::size_t i = 0; i < impl_->scenes.size(); ++i) {
    if (impl_->scenes[i].name == name) {
      impl_->pendingScene = static_cast<int>(i);
      return;
    }
  }
  LogError(kModule, "no scene named '" + std::string(name) + "'");
}

void Engine::LoadScene(int buildIndex) {
  for (std::size_t i = 0; i < impl_->scenes.size(); ++i) {
    if (impl_->scenes[i].buildIndex == buildIndex) {
      impl_->pendingScene = static_cast<int>(i);
      return;
    }
  }
  LogError(kModule, "no scene with build index " + std::to_string(buildIndex));
}

const std::string& Engine::activeSceneName() const {
  return impl_->activeSceneName;
}
int Engine::activeSceneBuildIndex() const {
  return impl_->activeSceneBuildIndex;
}

void Engine::Step(float deltaTime) {
  Impl& m = *impl_;
  TimeState& t = m.time;
  const float raw = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime : 0.0f;
  const float cap = t.maximumDeltaTime > 0.0f ? t.maximumDeltaTime : raw;
  const float scale = std::isfinite(t.timeScale) && t.timeScale > 0.0f ? t.timeScale : 0.0f;
  t.unscaledDeltaTime = std::min(raw, cap);
  t.deltaTime = t.unscaledDeltaTime * scale;
  m.unscaledTime += t.unscaledDeltaTime;
  m.scaledTime += t.deltaTime;
  t.unscaledTime = static_cast<float>(m.unscaledTime);
  t.time = static_cast<float>(m.scaledTime);
  ++t.frameCount;

  // 1. pending scene load
  m.LoadPendingScene();

  // 1b. application events
  m.DeliverAppEvents();

  // 2. physics ticks due on scaled time
  const float fixedDt = t.fixedDeltaTime;
  if (fixedDt > 0.0f) {
    m.fixedAccumulator += t.deltaTime;
    int ticks = 0;
    // The small slack keeps 0.02 + 0.02 + ... from falling just short of a tick.
    while (m.fixedAccumulator >= fixedDt - 1e-6 && ticks < kMaxPhysicsTicksPerFrame) {
      ++ticks;
      m.fixedAccumulator -= fixedDt;
      m.fixedTime += fixedDt;
      t.fixedTime = static_cast<float>(m.fixedTime);
      const float frameDt = t.deltaTime;
      t.deltaTime = fixedDt;
      m.RunStartPhase();
      m.Tick(m.fixedUpdateList, 4u, &Component::FixedUpdate);
      m.FlushAwake();
      m.physics.FindContacts();
      t.deltaTime = frameDt;
    }
    if (ticks == kMaxPhysicsTicksPerFrame) m.fixedAccumulator = 0.0;
  }

  // 3. start phase, Update
  m.RunStartPhase();
  m.Tick(m.updateList, 1u, &Component::Update);

  // 4. delayed and repeating calls
  m.FlushAwake();
  m.scheduler.RunDue(m.scaledTime);

  // 5. timed routines
  m.FlushAwake();
  m.routines.Resume(m.scaledTime, t.frameCount);

  // 6. clip players, particle emitters
  m.FlushAwake();
  for (std::size_t i = 0; i < m.animations.size(); ++i)
    if (Animation* a = m.animations[i]; !a->destroyed_ && a->isActiveAndEnabled())
      a->Advance(t.deltaTime);
  for (std::size_t i = 0; i < m.particleSystems.size(); ++i)
    if (ParticleSystem* p = m.particleSystems[i]; !p->destroyed_ && p->isActiveAndEnabled())
      p->Simulate(t.deltaTime);

  // 7. trigger contacts of what moved since the physics ticks
  m.physics.FindContacts();

  // 8. start phase, LateUpdate
  m.RunStartPhase();
  m.Tick(m.lateUpdateList, 2u, &Component::LateUpdate);

  // 9. user interface, then a press that no interface element covers goes to the 3D scene
  m.FlushAwake();
  m.ui.Update(*this);
  if (m.input.primaryPressed) m.PressInScene(m.input.pressPosition);

  // 10. tweens
  m.FlushAwake();
  m.tweens.Advance(t.deltaTime);

  // 11. visibility for the main camera
  m.UpdateVisibility();

  // 12. destruction, end-of-frame hooks
  m.FlushAwake();
  m.ProcessDestroys();
  for (std::size_t i = 0; i < m.endOfFrameHooks.size(); ++i) m.endOfFrameHooks[i]();
  m.input.BeginFrame();
}

void Engine::AddSceneLoadHook(std::function<void(std::string_view)> hook) {
  if (hook) impl_->sceneLoadHooks.push_back(std::move(hook));
}

Engine::ClockState Engine::clock() const {
  const Impl& m = *impl_;
  return {m.scaledTime,       m.unscaledTime,   m.fixedTime,
          m.fixedAccumulator, m.time.timeScale, m.time.frameCount};
}

void Engine::SetClock(const ClockState& c) {
  Impl& m = *impl_;
  m.scaledTime = c.scaledTime;
  m.unscaledTime = c.unscaledTime;
  m.fixedTime = c.fixedTime;
  m.fixedAccumulator = c.fixedAccumulator;
  m.time.timeScale = c.timeScale;
  m.time.frameCount = c.frameCount;
  m.time.time = static_cast<float>(c.scaledTime);
  m.time.unscaledTime = static_cast<float>(c.unscaledTime);
  m.time.fixedTime = static_cast<float>(c.fixedTime);
}

void Engine::AddEndOfFrameHook(std::function<void()> hook) {
  if (hook) impl_->endOfFrameHooks.push_back(std::move(hook));
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  Impl& m = *impl_;
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& object = *owned;
  m.owned.push_back(std::move(owned));
  m.objects.push_back(&object);
  if (parent) object.transform_.SetParent(parent, false);
  m.pendingAwake.push_back(&object);
  return object;
}

GameObject& Engine::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
  Impl& m = *impl_;
  if (!tmpl) {
    LogError(kModule, "template '" + tmpl.name + "' has no builder; an empty object stands in");
    return CreateObject(tmpl.name.empty() ? std::string("Missing Template") : tmpl.name, parent);
  }
  m.BeginBuild();
  GameObject& root = tmpl.build();
  if (parent) root.transform_.SetParent(parent, false);
  m.EndBuild();
  return root;
}

GameObject& Engine::Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                                const glm::quat& rotation, Transform* parent) {
  Impl& m = *impl_;
  if (!tmpl) return Instantiate(tmpl, parent);
  m.BeginBuild();
  GameObject& root = tmpl.build();
  if (parent) root.transform_.SetParent(parent, false);
  root.transform_.SetPosition(position);
  root.transform_.SetRotation(rotation);
  m.EndBuild();
  return root;
}

void Engine::Destroy(GameObject& object, float delay) {
  Impl& m = *impl_;
  if (object.destroyPending_) return;
  if (delay > 0.0f) {
    m.delayedDestroys.push_back({&object, m.scaledTime + delay});
    return;
  }
  m.MarkDestroyed(object);
  m.destroyQueue.push_back(&object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  Transform* root = object.transform_.root();
  if (root != &object.transform_)
    LogWarning(kModule, "DontDestroyOnLoad on '" + object.name +
                            "', which is not a root: its root '" + root->gameObject().name +
                            "' is kept");
  root->gameObject().keep_ = true;
}

const std::vector<GameObject*>& Engine::objects() const {
  return impl_->objects;
}

GameObject* Engine::Find(std::string_view name) const {
  for (GameObject* object : impl_->objects)
    if (!object->destroyPending_ && object->name == name && object->activeInHierarchy())
      return object;
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (GameObject* object : impl_->objects)
    if (!object->destroyPending_ && object->tag == tag && object->activeInHierarchy())
      return object;
  return nullptr;
}

TimeState& Engine::time() {
  return impl_->time;
}
RandomGenerator& Engine::random() {
  return impl_->random;
}
InputState& Engine::input() {
  return impl_->input;
}
RenderSettings& Engine::renderSettings() {
  return impl_->renderSettings;
}
glm::ivec2 Engine::screenSize() const {
  return impl_->screen;
}

void Engine::SetScreenSize(int width, int height) {
  impl_->screen = {std::max(width, 1), std::max(height, 1)};
}

PlatformHooks& Engine::hooks() {
  return impl_->hooks;
}
bool Engine::quitRequested() const {
  return impl_->quitRequested;
}

std::vector<std::string> Engine::TakeScreenshotRequests() {
  return std::exchange(impl_->screenshotRequests, {});
}

namespace {

// Clips and textures are kept by their names; a later one of the same name replaces the earlier.
template <class T>
using Named = std::map<std::string, std::shared_ptr<const T>, std::less<>>;

template <class T>
void AddNamed(Named<T>& table, std::shared_ptr<const T> resource, std::string_view what) {
  if (!resource) {
    LogError(kModule, "null " + std::string(what) + " ignored");
    return;
  }
  table.insert_or_assign(resource->name, std::move(resource));
}

template <class T>
std::shared_ptr<const T> FindNamed(const Named<T>& table, std::string_view name) {
  const auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

}  // namespace

void Engine::AddAudioClip(std::shared_ptr<const AudioClip> clip) {
  AddNamed(impl_->audioClips, std::move(clip), "audio clip");
}

std::shared_ptr<const AudioClip> Engine::audioClip(std::string_view name) const {
  return FindNamed(impl_->audioClips, name);
}

void Engine::AddTexture(std::shared_ptr<const Texture> texture) {
  AddNamed(impl_->textures, std::move(texture), "texture");
}

std::shared_ptr<const Texture> Engine::texture(std::string_view name) const {
  return FindNamed(impl_->textures, name);
}

void Engine::SetAudioBackend(AudioBackend* backend) {
  impl_->audioBackend = backend;
}
AudioBackend* Engine::audioBackend() const {
  return impl_->audioBackend;
}

// --- facades ---------------------------------------------------------------------------------

namespace {

// Stands in when game code runs with no engine: objects made here are never ticked or drawn, but
// the caller gets a real object instead of a crash.
Engine& Limbo() {
  static const std::unique_ptr<Engine> limbo = [] {
    auto e = std::make_unique<Engine>(EngineConfig{});
    std::erase(LiveEngines(), e.get());  // never becomes current
    return e;
  }();
  return *limbo;
}

Engine& CurrentOrLimbo(std::string_view what) {
  Engine* e = RunningEngine(kModule, what);
  return e ? *e : Limbo();
}

}  // namespace

Engine* RunningEngine(std::string_view module, std::string_view what) {
  if (Engine* e = Engine::current()) return e;
  LogError(module, what.empty() ? std::string("no engine is running")
                                : std::string(what) + " with no engine running");
  return nullptr;
}

GameObject& CreateObject(std::string name, Transform* parent) {
  return CurrentOrLimbo("CreateObject").CreateObject(std::move(name), parent);
}

GameObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
  return CurrentOrLimbo("Instantiate").Instantiate(tmpl, parent);
}

GameObject& Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  return CurrentOrLimbo("Instantiate").Instantiate(tmpl, position, rotation, parent);
}

void Destroy(GameObject& object, float delay) {
  object.engine().Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject& object) {
  object.engine().DontDestroyOnLoad(object);
}

}  // namespace ld::engine
