#pragma once
// Folds a store's write-ahead log into its file on a thread of its own, with a connection of its
// own, so that the disk syncs a fold makes (the log's, the file's, a few milliseconds each) never
// fall in a frame. The store's commits stay on the main thread and stay whole; the two meet only
// at the store's write gate, which this thread holds for the few writes it makes itself.
//
// A passive fold takes no lock that a commit needs, so commits go on while it runs. When it has
// folded everything, this thread starts the log over with a write of its own that changes
// nothing: the first write of a fresh log syncs the log's header, and that sync is then made
// here rather than in the frame's next commit. A truncating fold (going to the background, a
// full disk) cuts the log to its header; it needs the writer's lock, so it runs inside the gate.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace ld::prefs {

class LogFolder {
 public:
  enum class Mode { Passive, Truncate };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool kThreads = false;  // the browser build has none: the store folds in line
#else
  static constexpr bool kThreads = true;
#endif

  // Opens its connection to `file`, a database in WAL mode that the caller holds the lock of;
  // `gate` is held around every write to the file in this process. running() says whether the
  // thread started (it does not when the file cannot be opened a second time).
  LogFolder(const std::filesystem::path& file, std::mutex& gate);
  // Lets a fold under way end, then stops the thread and closes its connection; requests not yet
  // begun are dropped (the store folds once more itself as it closes).
  ~LogFolder();
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

  bool running() const { return worker_.joinable(); }
  // Asks for a fold and returns at once; asks made while one is waiting are one fold. A
  // truncating ask makes the waiting fold a truncating one.
  void Request(Mode mode);
  // Asks for a fold and waits until one begun after the ask has ended; false when it could not
  // fold everything (another process reading an old state of the file, the disk refusing).
  bool FoldAndWait(Mode mode);
  // A fold is asked for or under way.
  bool busy() const;
  // Waits until no fold is asked for or under way.
  void WaitUntilIdle();
  // Folds ended since the start, and those that could not fold everything.
  long folds() const;
  long incompleteFolds() const;

 private:
  void Work();
  bool Fold(Mode mode);

  std::mutex& gate_;
  sqlite3* db_ = nullptr;

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  bool stop_ = false;
  bool wanted_ = false;
  bool folding_ = false;
  Mode wantedMode_ = Mode::Passive;
  long asked_ = 0;  // numbers the asks; a fold serves every ask made before it began
  long served_ = 0;
  bool lastComplete_ = true;
  long folds_ = 0;
  long incomplete_ = 0;
  std::thread worker_;
};

// Starts a write-ahead log that is folded whole (or empty) over from its beginning, with a write
// that changes nothing: the first write of a fresh log writes and syncs the log's header, and
// the caller makes that sync rather than the next commit.
bool StartLogOver(sqlite3* db);

}  // namespace ld::prefs
