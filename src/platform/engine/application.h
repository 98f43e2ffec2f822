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
};

struct Application {
  static void Quit();
  static bool quitRequested();
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& openedUrls();  // every address asked for, in order
};

struct ScreenCapture {
  // Writes a PNG of the next drawn frame; without a renderer the request is logged and dropped.
  static void CaptureScreenshot(std::string_view path);
};

}  // namespace ld::engine
