#include "core/run_replays.h"

#include "core/build_id.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace ld {
namespace {

constexpr const char* kModule = "Replay";
constexpr const char* kMenuScene = "Main Menu";

}  // namespace

struct RunReplays::Replay {
  RunRecording recording;
  InputScriptPlayer player;
  std::unique_ptr<ReplayStore> store;
  engine::InputState input;  // the recording's pointer, kept from frame to frame
  int frame = 0;
  bool started = false;                  // its scene has begun to load
  bool ending = false;                   // the way back to the menu is asked for
  engine::Engine::ClockState liveClock;  // the session's clock as the replay began

  explicit Replay(RunRecording r) : recording(std::move(r)), player(recording.input) {}
};

RunReplays::RunReplays(engine::Engine& engine, prefs::Store& store,
                       std::filesystem::path lastRunFile)
    : engine_(engine),
      store_(store),
      runStart_(store),
      lastRunFile_(std::move(lastRunFile)),
      self_(std::make_shared<RunReplays*>(this)) {
  prefs::PlayerPrefs::SetStore(&runStart_);
  std::weak_ptr<RunReplays*> self = self_;
  engine_.AddSceneLoadHook([self](std::string_view scene) {
    if (const auto s = self.lock()) (*s)->OnSceneLoad(scene);
  });
  engine_.AddEndOfFrameHook([self, &engine] {
    if (const auto s = self.lock()) (*s)->AfterStep(engine.input());
  });
  engine::PlatformHooks& hooks = engine_.hooks();
  hooks.lastRunAvailable = [this] {
    std::error_code ec;
    return run_.has_value() || lastInMemory_.has_value() ||
           (!memoryOnly_ && !lastRunFile_.empty() &&
            std::filesystem::is_regular_file(lastRunFile_, ec));
  };
  hooks.watchLastRun = [this] {
    if (!replaying()) watchRequested_ = true;  // at the next frame, outside the button's click
  };
}

RunReplays::~RunReplays() {
  SaveRun();
  engine::PlatformHooks& hooks = engine_.hooks();
  hooks.lastRunAvailable = nullptr;
  hooks.watchLastRun = nullptr;
  hooks.replaying = false;
  prefs::PlayerPrefs::SetStore(&store_);
}

float RunReplays::BeforeStep(engine::InputState& input, float dt) {
  if (watchRequested_) {
    watchRequested_ = false;
    SaveRun();  // the run just played is the one to watch
    std::string error;
    if (memoryOnly_) {
      if (lastInMemory_)
        Play(*lastInMemory_, "the last run");
      else
        engine::Log(kModule, "no run of this session to watch yet");
    } else if (!Watch(lastRunFile_, error)) {
      engine::LogError(kModule, error);
    }
  }
  if (!replay_) return dt;
  Replay& r = *replay_;
  if (r.started && !r.ending &&
      (input.primaryPressed || input.backPressed || input.submitPressed)) {
    engine::Log(kModule, "skipped");
    EndReplay();
  } else if (r.frame > r.recording.input.lastFrame() && !r.ending) {
    EndReplay();
  }
  // The player's own input does not reach the game while a recording plays.
  r.input.BeginFrame();
  dt = r.player.Apply(r.frame, r.input, dt);
  ++r.frame;
  input = r.ending ? engine::InputState{} : ScaledToScreen(r.input, r.player.size());
  return dt;
}

int RunReplays::replayFrames() const {
  return replay_ ? replay_->recording.input.lastFrame() + 1 : 0;
}

bool RunReplays::Watch(const std::filesystem::path& file, std::string& error) {
  std::optional<RunRecording> recording = RunRecording::Load(file.string(), error);
  if (!recording) return false;
  Play(std::move(*recording), file.string());
  return true;
}

void RunReplays::Play(RunRecording recording, const std::string& what) {
  SaveRun();
  run_.reset();
  replay_ = std::make_unique<Replay>(std::move(recording));
  finished_ = false;
  engine::Log(kModule, "watching " + what);
  engine_.LoadScene(replay_->recording.scene);
}

void RunReplays::Watch(RunRecording recording) {
  Play(std::move(recording), "a recording");
}

void RunReplays::KeepRunsInMemory(std::string why) {
  memoryOnly_ = true;
  memoryReason_ = std::move(why);
}

std::optional<RunRecording> RunReplays::CurrentRun() const {
  if (!run_ || !recorder_) return std::nullopt;
  RunRecording copy = *run_;
  copy.start = runStart_.startValues();
  copy.input = recorder_->script();
  return copy;
}

void RunReplays::EndReplay() {
  replay_->ending = true;
  engine_.LoadScene(kMenuScene);
}

void RunReplays::OnSceneLoad(std::string_view scene) {
  if (replay_) {
    Replay& r = *replay_;
    if (!r.started && scene == r.recording.scene) {
      // The recording's frame 0: the state the run began from.
      r.started = true;
      r.liveClock = engine_.clock();
      engine_.random().SetState(r.recording.random);
      engine_.SetClock(r.recording.clock);
      r.store = std::make_unique<ReplayStore>(store_, r.recording.start);
      prefs::PlayerPrefs::SetStore(r.store.get());
      engine_.hooks().replaying = true;
      return;
    }
    // Any other load ends the replay; the old scene has gone, so its last writes went to the
    // replay's store.
    prefs::PlayerPrefs::SetStore(&runStart_);
    engine_.hooks().replaying = false;
    if (r.started) {
      // The session's clock goes on from where it was, by the time the replay took: what was
      // scheduled before it keeps its place.
      const engine::Engine::ClockState now = engine_.clock(), from = r.recording.clock;
      engine::Engine::ClockState live = r.liveClock;
      live.scaledTime += now.scaledTime - from.scaledTime;
      live.unscaledTime += now.unscaledTime - from.unscaledTime;
      live.fixedTime += now.fixedTime - from.fixedTime;
      live.fixedAccumulator = now.fixedAccumulator;
      live.timeScale = now.timeScale;
      live.frameCount += now.frameCount - from.frameCount;
      engine_.SetClock(live);
    }
    const bool wasStarted = r.started;
    replay_.reset();
    finished_ = true;
    if (!wasStarted) engine::LogError(kModule, "the recording's scene did not load");
  }
  SaveRun();
  if (scene != kRunScene || lastRunFile_.empty() || !recordingAllowed_) return;
  runStart_.BeginRun();
  run_.emplace();
  run_->scene = std::string(scene);
  run_->random = engine_.random().state();
  run_->clock = engine_.clock();
  run_->build = std::string(BuildId());
  run_->now = services::CurrentClock().Now();
  recorder_ = std::make_unique<InputScriptRecorder>();
  frame_ = 0;
  recordedSize_ = glm::ivec2(0);
}

void RunReplays::AfterStep(const engine::InputState& input) {
  if (!run_ || !recorder_) return;
  // The pointer is in this screen's pixels: the size goes with it, from the first frame and
  // whenever the window changes, so that the run plays the same in a window of another size.
  if (const glm::ivec2 screen = engine_.screenSize();
      screen != recordedSize_ && screen.x > 0 && screen.y > 0) {
    recorder_->RecordSize(frame_, screen);
    recordedSize_ = screen;
  }
  // The frame's time as the engine took it (cut to its longest step): stepping a replay with it
  // gives the same clock, whether or not a front end called BeforeStep.
  recorder_->RecordFrame(frame_++, input, engine_.time().unscaledDeltaTime);
}

engine::InputState RunReplays::ScaledToScreen(const engine::InputState& recorded,
                                              glm::ivec2 recordedSize) const {
  engine::InputState out = recorded;
  const glm::ivec2 screen = engine_.screenSize();
  // A recording without a size (made before sizes were kept) plays as it was.
  if (recordedSize.x <= 0 || recordedSize.y <= 0 || screen.x <= 0 || screen.y <= 0 ||
      screen == recordedSize)
    return out;
  const glm::vec2 scale = glm::vec2(screen) / glm::vec2(recordedSize);
  out.pointer *= scale;
  out.pressPosition *= scale;
  out.pointerScale = scale;
  return out;
}

void RunReplays::SaveRun() {
  if (!run_ || !recorder_) return;
  run_->start = runStart_.startValues();
  run_->input = recorder_->script();
  std::string why;
  if (frame_ > 0 && memoryOnly_) {
    if (!saveFailed_)
      engine::Log(kModule, "runs are kept for watching in this session only: " + memoryReason_);
    saveFailed_ = true;  // said once
    lastInMemory_ = std::move(*run_);
  } else if (frame_ > 0 && !run_->Save(lastRunFile_.string(), why) && !saveFailed_) {
    saveFailed_ = true;  // said once: the next runs are likely to find the same disk
    engine::LogError(kModule, "could not keep the run in " + lastRunFile_.string() + " (" + why +
                                  "); runs are not kept for watching");
  }
  run_.reset();
  recorder_.reset();
}

}  // namespace ld
