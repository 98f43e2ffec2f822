/*
 * Static calls that pass the game's wishes to the running engine and answer questions about the
 * application's state. Requests go through Current and do nothing when it returns null; queries
 * ask Engine::current() themselves and fall back to a fixed answer without an engine. Quit,
 * OpenURL and SetFullscreen store the request before calling their hook, so it is kept even where
 * no hook is installed.
 */
#include "platform/engine/application.h"

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace ld::engine {
namespace {

Engine::Impl* Current(std::string_view what) {
  Engine* e = RunningEngine("Application", what);
  return e ? &e->impl() : nullptr;
}

}  // namespace

void Application::Quit() {
  Engine::Impl* m = Current("Quit");
  if (!m) return;
  Log("Application", "quit requested");
  // Set ahead of the hook, so code the hook runs already sees the quit as requested.
  m->quitRequested = true;
  if (m->hooks.quit) m->hooks.quit();
}

bool Application::quitRequested() {
  Engine* e = Engine::current();
  return e && e->quitRequested();
}

void Application::OpenURL(std::string_view url) {
  Engine::Impl* m = Current("OpenURL");
  if (!m) return;
  Log("Application", "open " + std::string(url));
  m->openedUrls.emplace_back(url);
  if (m->hooks.openUrl) m->hooks.openUrl(url);
}

const std::vector<std::string>& Application::openedUrls() {
  // Static because a reference is returned: a local empty list would be gone before the caller
  // read it.
  static const std::vector<std::string> none;
  Engine* e = Engine::current();
  return e ? e->impl().openedUrls : none;
}

void Application::SetFullscreen(bool on) {
  Engine::Impl* m = Current("SetFullscreen");
  if (!m) return;
  // Written first, so a value the hook itself puts in `fullscreen` is the one that stays.
  m->hooks.fullscreen = on;
  if (m->hooks.setFullscreen) m->hooks.setFullscreen(on);
}

bool Application::fullscreen() {
  Engine* e = Engine::current();
  return e && e->impl().hooks.fullscreen;
}

bool Application::lastRunAvailable() {
  Engine* e = Engine::current();
  // The hook is tested before it is called, since calling an empty std::function throws.
  return e && e->impl().hooks.lastRunAvailable && e->impl().hooks.lastRunAvailable();
}

void Application::WatchLastRun() {
  Engine::Impl* m = Current("WatchLastRun");
  if (!m) return;
  if (!m->hooks.watchLastRun) {
    Log("Application", "no recording of a run to watch here");
    return;
  }
  m->hooks.watchLastRun();
}

bool Application::replaying() {
  Engine* e = Engine::current();
  return e && e->impl().hooks.replaying;
}

bool Application::hasKeyboard() {
  Engine* e = Engine::current();
  // True without an engine, matching the default of PlatformHooks::keyboard.
  return !e || e->impl().hooks.keyboard;
}

bool Application::isFocused() {
  Engine* e = Engine::current();
  return !e || e->impl().focused;
}

bool Application::isInBackground() {
  Engine* e = Engine::current();
  return e && e->impl().inBackground;
}

std::string Application::screenshotFolder() {
  Engine* e = Engine::current();
  return e ? e->impl().hooks.screenshotFolder : std::string();
}

void ScreenCapture::CaptureScreenshot(std::string_view path) {
  Engine::Impl* m = Current("CaptureScreenshot");
  if (!m) return;
  if (path.empty()) {
    LogError("ScreenCapture", "empty screenshot path ignored");
    return;
  }
  // Queued until a front end takes it after drawing; a headless run simply keeps it.
  Log("ScreenCapture", "screenshot requested: " + std::string(path));
  // Each request adds an entry, so the same path asked for twice is queued twice.
  m->screenshotRequests.emplace_back(path);
}

}  // namespace ld::engine
