#include "platform/sdl/sdl_front_end.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/sdl/app_event_mapper.h"
#include "platform/sdl/app_lifecycle.h"
#include "platform/sdl/browser_page.h"
#include "platform/sdl/deferred_audio_backend.h"
#include "platform/sdl/draw_tally.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/frame_time_overlay.h"
#include "platform/sdl/gl_driver_preload.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/memory_policy.h"
#include "platform/sdl/mixer_audio_backend.h"
#include "platform/sdl/phone_hints.h"
#include "platform/sdl/picture_control.h"
#include "platform/sdl/program_binaries.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screenshot_writer.h"
#include "platform/sdl/sdl_subsystem_lock.h"
#include "platform/sdl/server_window_size.h"
#include "platform/sdl/startup_timeline.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/ui_renderer.h"

namespace ld::sdl {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kReturnMemoryEvery = 120;  // frames

bool Set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

struct SdlVideo {
  bool ok = false;
  SdlVideo() {
    ApplyPhoneHints();
    // The game reads keys, never typed text, so the X input method's compose table (thousands of
    // sequences, parsed on every start: about 12 ms, most of opening the display) is not needed:
    // Xlib reads the one XCOMPOSEFILE names, here none. Only for the opening (and not when the
    // player has named one): a program started later, a browser for a link, gets the environment
    // as it was. The threads already running (the saves' fold, the sounds being made) read none.
    const bool skipCompose =
        Set("DISPLAY") && !Set("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 1) == 0;
    // In a browser the frame loop yields to the page itself, until the page's next animation
    // frame (browser::WaitForNextFrame), not with SDL's zero-length sleep after each swap.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (skipCompose) unsetenv("XCOMPOSEFILE");
  }
  ~SdlVideo() {
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct ContextDeleter {
  void operator()(void* c) const { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(c)); }
};

void NoWindow(const char* what) {
  std::fprintf(stderr,
               "lanedash: cannot open a window (%s: %s); run with --headless to play without one\n",
               what, SDL_GetError());
}

// The window's own framebuffer is never multisampled: anti-aliasing, when chosen, is drawn into
// buffers of the render target, so it can be changed without a new window.
SDL_Window* CreateWindow(const FrontEndOptions& options) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  // High-DPI screens get a drawable larger than the window: the game draws at the drawable's size.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.placement && PlacementFits(*options.placement)) {
    const WindowPlacement& p = *options.placement;
    if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow("Lane Dash", p.x, p.y, p.width, p.height, flags);
  }
  if (options.placement) engine::Log("Window", "the remembered window place is off screen");
  return SDL_CreateWindow("Lane Dash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                          options.width, options.height, flags);
}

// The text cache on the font asked for (or the default one); null, with a message, when there is
// no usable font: the game then runs without text.
std::unique_ptr<TextCache> OpenFont(const FrontEndOptions& options) {
  const std::string fontPath = options.fontPath.empty() ? DefaultFontPath() : options.fontPath;
  std::unique_ptr<TextCache> text;
#ifdef __ANDROID__
  const bool fontThere = true;  // assets are not files: opening the font says whether it is there
#else
  const bool fontThere = std::filesystem::exists(fontPath);
#endif
  if (fontThere) text = std::make_unique<TextCache>(fontPath);
  if (!text || !text->available()) {
    std::fprintf(stderr,
                 "lanedash: font not usable: %s; install the package fonts-wqy-microhei or pass "
                 "--font PATH (running without text)\n",
                 fontPath.c_str());
    text.reset();
  }
  return text;
}

// The size the window will most likely have: the remembered one (whether it still fits on a
// screen is known once the display is open), else the one asked for.
glm::ivec2 LikelyWindowSize(const FrontEndOptions& options) {
  if (options.placement && PlacementSizeUsable(*options.placement) &&
      !options.placement->fullscreen)
    return {options.placement->width, options.placement->height};
  return {options.width, options.height};
}

}  // namespace

const char* DefaultFontPath() {
#ifdef __ANDROID__
  return "wqy-microhei.ttc";  // an asset of the app, which SDL_RWFromFile reads from the APK
#elif defined(__EMSCRIPTEN__)
  return "/data/lanedash.ttf";  // the page's font: the glyphs of the game's texts only
#else
  return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
#endif
}

int RunWindowed(engine::Engine& engine, const FrontEndOptions& options) {
  FrameStats stats;
  // Without a display SDL falls back to its offscreen driver, which would "run" a window nobody
  // sees; only a driver asked for by name (SDL_VIDEODRIVER) may be one without a screen.
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const bool driverRequested = requested && *requested;
  if (!browser::InPage() && !driverRequested && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "lanedash: no display (DISPLAY and WAYLAND_DISPLAY are not set); run with "
                 "--headless to play without a window\n");
    return 1;
  }
  // Until the window is asked for, the GL driver loads on a thread (GlDriverPreload) and the main
  // thread does the first frame's work that needs no window: the font, the first step and the
  // first frame's texts. SDL's own libraries would wait for the driver's (the loader takes one
  // library at a time), so the display is opened after.
  std::optional<SdlVideo> video;  // declared first: SDL (and SDL_ttf) are shut last
  // Started after the saves are open: a thread started while the driver loads (the saves' own)
  // would wait for the loader too.
  GlDriverPreload preload;

  std::unique_ptr<TextCache> text = OpenFont(options);
  StartupTimeline::Mark("font");

  // Audio is optional: without a device the game runs silently. The device opens on a thread
  // once the GL context is made, not sooner, as the libraries it loads would wait for the GL
  // driver's; sounds started before then are handed over to it.
  DeferredAudioBackend audio(
      [](std::string& problem) { return MixerAudioBackend::Open(&problem); });
  engine.SetAudioBackend(&audio);
  struct AudioDetach {
    engine::Engine& engine;
    ~AudioDetach() { engine.SetAudioBackend(nullptr); }
  } audioDetach{engine};

  // The first frame is stepped at the size the window will most likely have. A window that comes
  // out another size is laid out again before it is drawn (the interface places itself by the
  // size at drawing time), its texts then rendered as it draws.
  const glm::ivec2 expected = LikelyWindowSize(options);
  engine.SetScreenSize(expected.x, expected.y);
  {
    float dt = kFixedStep;
    if (options.beforeStep) dt = options.beforeStep(0, dt);
    engine.Step(dt);
  }
  StartupTimeline::Mark("first step");
  if (text) UiRenderer::PrepareTexts(engine, *text);
  StartupTimeline::Mark("texts");
  preload.Wait();
  StartupTimeline::Mark("gl driver");

  video.emplace();
  if (!video->ok) {
    NoWindow("no display");
    return 1;
  }
  StartupTimeline::Mark("video");
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverRequested && (driver == "offscreen" || driver == "dummy")) {
    // A display was named (else we stopped above) but SDL could not reach it.
    const char* display = Set("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
    std::fprintf(stderr,
                 "lanedash: cannot reach the display %s; run with --headless to play without a "
                 "window\n",
                 display);
    return 1;
  }
  std::unique_ptr<SDL_Window, WindowDeleter> window(CreateWindow(options));
  StartupTimeline::Mark("window");
  std::unique_ptr<void, ContextDeleter> context;
  if (window) context.reset(SDL_GL_CreateContext(window.get()));
  StartupTimeline::Mark("gl context");
  if (!window || !context) {
    NoWindow(window ? "no OpenGL ES 3 context" : "no window");
    return 1;
  }
  SDL_GL_MakeCurrent(window.get(), context.get());
  audio.Start();
  FramePacer pacer(options.framesPerSecond);
  if (!browser::InPage()) pacer.Start(window.get());  // a page's frames come at its own pace
  double slept = 0.0;  // by the pacer after the last swap, in seconds
  engine::Log("Window", std::string("GL: ") +
                            reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " / " +
                            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

  {
    // The GL objects must go before the context: keep them in this scope.
    ProgramBinaries binaries(options.programFolder);
    GlProgram::SetBinaries(&binaries);
    struct BinariesUnset {
      ~BinariesUnset() { GlProgram::SetBinaries(nullptr); }
    } binariesUnset;
    struct TextTexturesFree {
      TextCache* text;
      ~TextTexturesFree() {
        if (text) text->Clear();
      }
    } textTextures{text.get()};
    SceneRenderer scene;
    PictureControl picture(options.fixedStep);
    UiRenderer ui;
    StartupTimeline::Mark("shaders");
    if (!scene.ready()) {
      std::fprintf(stderr, "lanedash: the GLES 3 shaders did not build (see the log)\n");
      return 1;
    }
    InputMapper input;
    // Game controllers are optional: without the subsystem the keys and the pointer still play.
    // It starts once the first frame is shown, when the audio thread is not starting its own
    // (the pads already plugged in then arrive as new ones).
    bool controllersStarted = false;
    const auto startControllers = [&controllersStarted] {
      const std::unique_lock lock(SdlSubsystemLock(), std::try_to_lock);
      if (!lock.owns_lock()) return;
      controllersStarted = true;
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        engine::Log("Input", std::string("no game controller support: ") + SDL_GetError());
    };
    AppLifecycle lifecycle(input, {.saveNow = options.onBackground, .dropCaches = [&] {
                                     if (text) text->Clear();
                                     scene.textures().Clear();
                                   }});
    engine.hooks().openUrl = [](std::string_view url) { SDL_OpenURL(std::string(url).c_str()); };
    PlacementTracker placement(window.get(), options.placement.value_or(WindowPlacement{
                                                 0, 0, options.width, options.height}));
    // The window's size as the server has it while SDL's is wrong (a fullscreen switch without a
    // window manager, see server_window_size.h): asked every frame for a second after a switch,
    // and once a second otherwise.
    std::optional<glm::ivec2> serverSize;
    int askServerFor = 60;  // frames
    const auto setFullscreen = [&](bool on) {
      if (SDL_SetWindowFullscreen(window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::Log("Window", std::string("fullscreen could not be changed: ") + SDL_GetError());
      placement.Update();
      engine.hooks().fullscreen = placement.placement().fullscreen;
      serverSize.reset();
      askServerFor = 60;
    };
    engine.hooks().setFullscreen = setFullscreen;
#ifdef __ANDROID__
    engine.hooks().keyboard = false;  // a phone is played by touch: texts name the swipes alone
#endif
    engine.hooks().fullscreen = placement.placement().fullscreen;

    int exitCode = 0;
    bool running = true;
    bool minimized = false;
    FrameTimeOverlay frameTimeOverlay;
    TextCache::Made firstFrameTexts;
    int compilerReleasedAt = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 lastSwap = last;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
      glm::ivec2 windowSize, drawable;
      SDL_GetWindowSize(window.get(), &windowSize.x, &windowSize.y);
      SDL_GL_GetDrawableSize(window.get(), &drawable.x, &drawable.y);
      if (askServerFor > 0 || frame % 60 == 0) {
        if (askServerFor > 0) --askServerFor;
        const std::optional<glm::ivec2> size = ServerWindowSize(window.get());
        const bool differs = size && *size != windowSize && drawable == windowSize;
        if (differs && !serverSize)
          engine::Log("Window",
                      "the window is not the size asked for (no window manager?): drawn at " +
                          std::to_string(size->x) + "x" + std::to_string(size->y));
        serverSize = differs ? size : std::nullopt;
      }
      // Drawn at the window's real size: at SDL's, only a part of the picture would show.
      if (serverSize) windowSize = drawable = *serverSize;
      input.SetSizes(windowSize, drawable);
      if (engine.screenSize() != drawable) engine.SetScreenSize(drawable.x, drawable.y);
      input.SetMenuNavigation(engine.impl().ui.hasFocusTargets());

      // Frame 0 was stepped before the window opened; its events wait for frame 1.
      SDL_Event event;
      while (frame > 0 && SDL_PollEvent(&event)) {
        if (const auto app = AppEventOf(event)) engine.input().PushAppEvent(*app);
        switch (event.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_WINDOWEVENT:
            placement.Update();
            if ((event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                 event.window.event == SDL_WINDOWEVENT_HIDDEN) &&
                options.onBackground) {
              options.onBackground();
              browser::SaveNow();  // a hidden tab may be closed without another frame
            }
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) minimized = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN)
              minimized = false;
            break;
          case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F3 && !event.key.repeat) frameTimeOverlay.Toggle();
            input.Handle(event, engine.input());
            break;
          default:
            if (!lifecycle.Handle(event, engine.input())) input.Handle(event, engine.input());
            break;
        }
      }
      if (!running) break;
      if (input.TakeFullscreenToggle()) setFullscreen(!engine.hooks().fullscreen);
      if (frame > 0) input.BeginFrame(engine.input());
      audio.Poll();

      const Uint64 now = SDL_GetPerformanceCounter();
      const float measured = static_cast<float>(static_cast<double>(now - last) / frequency);
      last = now;
      if (frame > 0) {
        float dt = options.fixedStep ? kFixedStep : measured;
        if (options.beforeStep) dt = options.beforeStep(frame, dt);
        engine.Step(dt);
      }

      DrawTally::frame() = {};
      const glm::ivec2 drawn = picture.BeginScene(drawable);
      scene.Draw(engine, drawn.x, drawn.y, text.get());
      picture.EndScene();
      if (frame == 0) StartupTimeline::Mark("scene drawn");
      ui.Draw(engine, drawable.x, drawable.y, scene.textures(), text.get());
      if (options.overlayText) {
        if (const std::string overlay = options.overlayText(); !overlay.empty())
          ui.DrawOverlay(overlay, drawable.x, drawable.y, text.get());
      }
      if (frameTimeOverlay.shown()) {
        const DrawTally tally = DrawTally::frame();
        ui.DrawCornerText(frameTimeOverlay.Caption(stats, tally, picture.scale(), picture.samples(),
                                                   static_cast<double>(now) / frequency),
                          drawable.x, drawable.y, text.get());
      }
      for (const std::string& path : engine.TakeScreenshotRequests()) {
        // A page's files are in memory: the picture is offered to the player as a download.
        if (WriteScreenshot(path, drawable.x, drawable.y) && browser::InPage())
          browser::OfferDownload(path, std::filesystem::path(path).filename().string(),
                                 "image/png");
      }
      const bool lastFrame = options.frames >= 0 && frame + 1 >= options.frames;
      if (lastFrame && !options.finalScreenshot.empty() &&
          !WriteScreenshot(options.finalScreenshot, drawable.x, drawable.y)) {
        std::fprintf(stderr, "lanedash: could not write the screenshot %s\n",
                     options.finalScreenshot.c_str());
        exitCode = 1;
      }
      const DrawTally tally = DrawTally::frame();
      if (frame == 0) {
        StartupTimeline::Mark("drawn");
        if (text) firstFrameTexts = text->made();
      }
      const Uint64 swapStart = SDL_GetPerformanceCounter();
      SDL_GL_SwapWindow(window.get());
      const Uint64 swapEnd = SDL_GetPerformanceCounter();
      stats.AddFrame(static_cast<double>(swapEnd - lastSwap) / frequency,
                     static_cast<double>(swapEnd - swapStart) / frequency, tally.calls,
                     tally.vertices);
      // The picture's size follows the frame's work, not the pacer's sleep before it.
      picture.AddFrame(std::max(static_cast<double>(swapEnd - lastSwap) / frequency - slept, 0.0) *
                       1000.0);
      lastSwap = swapEnd;
      if (browser::InPage()) {
        // The page's animation frames pace the frames, and show them: no sleep of our own. The
        // wait is not taken off the frame's time, so a slow picture still shows as slow frames.
        browser::WaitForNextFrame();
        slept = 0.0;
      } else {
        slept = pacer.AfterSwap();
      }
      if (frame == 0) {
        StartupTimeline::Mark("swap");
        StartupTimeline::Finish();
      }
      // What the first frame did not need is built once it is on screen.
      if (frame == 0) scene.Prepare();
      // The compiler keeps a few MiB (its library of built-in functions, among others) for the
      // next shader; programs are compiled in a few frames only, so after each of those it is let
      // go (about 1.8 MiB of a run's peak on llvmpipe). A later compile makes it again.
      if (GlProgram::compiles() != compilerReleasedAt) {
        glReleaseShaderCompiler();
        compilerReleasedAt = GlProgram::compiles();
      }
      if (!controllersStarted) startControllers();
      if (text) text->EndFrame();
      if (frame % kReturnMemoryEvery == kReturnMemoryEvery - 1) ReturnFreedMemory();
      if (engine.quitRequested()) running = false;
      if (minimized) SDL_Delay(50);  // no vsync to pace a hidden window
    }
    engine.hooks().openUrl = nullptr;
    engine.hooks().setFullscreen = nullptr;
    if (options.onPlacement) options.onPlacement(placement.placement());
    if (options.stats) {
      std::printf(
          "stats: %dx%d pixels, %s\n%sstats: first frame texts: %d made before the window, "
          "%d while drawing\nstats: shader programs: %d from kept binaries\n",
          engine.screenSize().x, engine.screenSize().y,
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)), stats.Report().c_str(),
          firstFrameTexts.prepared, firstFrameTexts.whileDrawing, binaries.loaded());
      std::fflush(stdout);
    }
    return exitCode;
  }
}

}  // namespace ld::sdl
