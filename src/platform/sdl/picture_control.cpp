#include "platform/sdl/picture_control.h"

#include <string>

#include <GLES3/gl3.h>

#include "platform/engine/log.h"
#include "platform/sdl/browser_page.h"

namespace ld::sdl {

PictureControl::PictureControl(bool repeatable) : repeatable_(repeatable) {
  const GLubyte* name = glGetString(GL_RENDERER);
  // A browser names its WebGL, not the rasterizer under it.
  const std::string underPage = browser::UnmaskedRenderer();
  software_ = IsSoftwareRenderer(!underPage.empty() ? underPage
                                 : name             ? reinterpret_cast<const char*>(name)
                                                    : "");
  Load();
  engine::Log("Graphics", "anti-aliasing " +
                              (settings_.smooth    ? std::string("smooth")
                               : settings_.samples ? std::to_string(settings_.samples) + "x"
                                                   : std::string("off")) +
                              ", render scale " +
                              (settings_.automaticScale ? std::string("automatic")
                                                        : std::to_string(settings_.renderScale)));
}

float PictureControl::scale() const {
  if (adapt_) return governor_.scale();
  return settings_.automaticScale ? 1.0f : settings_.renderScale;
}

glm::ivec2 PictureControl::BeginScene(glm::ivec2 window) {
  return target_.Begin(window, settings_.samples, scale(), settings_.smooth);
}

void PictureControl::EndScene() {
  target_.Finish();
  if (software_) glFlush();
}

void PictureControl::Load() {
  settings_ = LoadGraphicsSettings(software_);
  // A browser's software rasterizer (SwiftShader) is slower with a smaller picture: the copy of it
  // into the page costs more than the pixels saved (at 540x960, 52 frames a second at the full
  // size, 36 at 0.8 of it). There the automatic scale keeps the full size.
  adapt_ = settings_.automaticScale && !repeatable_ && !(software_ && browser::InPage());
}

void PictureControl::AddFrame(double frameMs) {
  if (adapt_) governor_.AddFrame(frameMs);
  constexpr int kReadEvery = 60;
  // Counting first puts the next reads at frames 60, 120 and so on.
  if (++frames_ % kReadEvery == 0) Load();
}

}  // namespace ld::sdl
