#pragma once
// The engine: owns the scene objects of the loaded scene (and those kept across loads), runs the
// frame, and holds the clock, the random generator, input, physics, calls by name, routines, tweens
// and the named resources. Headless: no window, no sound; a front end feeds input and draws.
//
// One frame, Step(dt), in this order:
//   1. pending scene load (destroy what is not kept, build the new scene, Awake, start phase)
//  1b. application events reported since the last frame (focus, background), in order
//   2. physics ticks that are due on scaled time (each: start phase, FixedUpdate, trigger contacts)
//   3. start phase (Start of components not yet started), then Update over a snapshot
//   4. delayed and repeating calls that are due, in due order
//   5. timed routines that are due (each resumed at most once)
//   6. clip players advance and pose their bones; particle emitters simulate
//   7. trigger contacts of what Update, the calls and the routines moved
//   8. start phase, then LateUpdate over a snapshot
//   9. user interface: layout, pointer presses on buttons and toggles; then a press no interface
//      element covers, on the nearest collider met by the main camera's ray (OnMouseDown)
//  10. tweens
//  11. visibility of renderers for the main camera
//  12. destruction of what was destroyed this frame; end-of-frame hooks (the preferences commit);
//      the input's per-frame edges are cleared
//  then the front end draws. Components created during a stage are not ticked in that stage; they
//  start before their own first tick. Objects made with CreateObject outside any build are
//  awakened before the next stage begins. Pinned by tests/engine/frame_order_test.cpp.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/application.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"

namespace ld::engine {

// An object template builds a fresh subtree (with CreateObject) and returns its root. Awake runs
// over the subtree once the template returns.
struct ObjectTemplate {
  std::string name;
  std::function<GameObject&()> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

struct EngineConfig {
  std::uint64_t seed = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;
  int screenWidth = 720;
  int screenHeight = 1280;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the facades (Time, Input, Instantiate, ...) use: the last one constructed that still
  // lives. Null when there is none.
  static Engine* current();

  // --- scenes ----------------------------------------------------------------------------------
  void RegisterScene(std::string name, int buildIndex, std::function<void()> builder);
  // Loads at the start of the next Step. Unknown names and indices are logged and ignored.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  const std::string& activeSceneName() const;
  int activeSceneBuildIndex() const;

  // --- the frame -------------------------------------------------------------------------------
  void Step(float deltaTime);
  // Called at the end of every Step (stage 12), in registration order.
  void AddEndOfFrameHook(std::function<void()> hook);
  // Called when a scene load begins (stage 1), once the old scene is gone and before the new one
  // is built, with the new scene's name.
  void AddSceneLoadHook(std::function<void(std::string_view scene)> hook);

  // The clock's whole state (the double-precision times behind TimeState included), to start a
  // replay where a recorded run started.
  struct ClockState {
    double scaledTime = 0.0, unscaledTime = 0.0, fixedTime = 0.0, fixedAccumulator = 0.0;
    float timeScale = 1.0f;
    int frameCount = 0;
  };
  ClockState clock() const;
  void SetClock(const ClockState& clock);

  // --- objects ---------------------------------------------------------------------------------
  // A new object in the current scene. Awake runs when the outermost build (scene builder,
  // Instantiate) returns, or, outside any build, before the engine's next stage.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
  GameObject& Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                          const glm::quat& rotation, Transform* parent = nullptr);
  void Destroy(GameObject& object, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject& object);
  // Every live object (active or not), in creation order; for the renderer and searches.
  const std::vector<GameObject*>& objects() const;
  GameObject* Find(std::string_view name) const;  // active only
  GameObject* FindWithTag(std::string_view tag) const;

  // --- state -----------------------------------------------------------------------------------
  TimeState& time();
  RandomGenerator& random();
  InputState& input();
  RenderSettings& renderSettings();
  glm::ivec2 screenSize() const;
  void SetScreenSize(int width, int height);
  PlatformHooks& hooks();
  bool quitRequested() const;
  // Screenshot paths asked for since the last call; the front end writes them after drawing.
  std::vector<std::string> TakeScreenshotRequests();

  // --- named resources -------------------------------------------------------------------------
  void AddAudioClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> audioClip(std::string_view name) const;  // null if unknown
  void AddTexture(std::shared_ptr<const Texture> texture);
  std::shared_ptr<const Texture> texture(std::string_view name) const;
  void SetAudioBackend(AudioBackend* backend);  // not owned; null for silence
  AudioBackend* audioBackend() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// --- facades over Engine::current(), for game code ------------------------------------------
// The engine a facade works on. With none running it logs under `module` ("<what> with no engine
// running", or "no engine is running") and gives null: the facade then returns its neutral value.
Engine* RunningEngine(std::string_view module, std::string_view what = {});

GameObject& CreateObject(std::string name, Transform* parent = nullptr);
GameObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
GameObject& Instantiate(const ObjectTemplate& tmpl, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);
void Destroy(GameObject& object, float delay = 0.0f);
void DontDestroyOnLoad(GameObject& object);

}  // namespace ld::engine
