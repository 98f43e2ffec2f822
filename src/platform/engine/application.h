#pragma once
// What the game asks of the application around it: quit, open an address, capture the screen.
// The front end installs the hooks; headless runs record the requests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ld::engine {

struct PlatformHooks {
  std::function<void()> quit;
  std::function<void(std::string_view url)> openUrl;
  // The window's fullscreen switch. The front end installs it and keeps `fullscreen` true while
  // the window fills the screen (F11 changes it too); with no window the request is only kept.
  std::function<void(bool on)> setFullscreen;
  bool fullscreen = false;
  // Watching the last run again: whether the application holds a recording of one, and the
  // request to play it in the run scene; `replaying` is true while it plays.
  std::function<bool()> lastRunAvailable;
  std::function<void()> watchLastRun;
  bool replaying = false;
  // Where developer screenshots go (the front end makes the folder when it writes one); empty:
  // the working folder.
  std::string screenshotFolder;
  // The player has a keyboard (a desktop's window); a phone's front end clears it, so that texts
  // name the swipes alone.
  bool keyboard = true;
};

struct Application {
  static void Quit();
  static bool quitRequested();
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& openedUrls();  // every address asked for, in order
  static void SetFullscreen(bool on);
  static bool fullscreen();
  static bool lastRunAvailable();
  static void WatchLastRun();
  static bool replaying();
  static bool hasKeyboard();
  // As last told to the components (app_events.h); a new engine starts focused, in the foreground.
  static bool isFocused();
  static bool isInBackground();
  static std::string screenshotFolder();  // the hooks' folder; empty without one
};

struct ScreenCapture {
  // Asks for a PNG of the next drawn frame. The request waits in the engine until a front end takes
  // it (Engine::TakeScreenshotRequests); a headless run keeps it queued.
  static void CaptureScreenshot(std::string_view path);
};

}  // namespace ld::engine
