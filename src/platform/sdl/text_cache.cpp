#include "platform/sdl/text_cache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/log.h"

namespace ld::sdl {
namespace {

constexpr std::uint64_t kEvictAfterFrames = 180;
// A text drawn in fewer frames than this is a passing value: freed once it is a few frames old.
constexpr std::uint64_t kPassingFrames = 30;
constexpr std::uint64_t kEvictPassingAfterFrames = 5;
constexpr std::uint64_t kSweepEvery = 30;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 300;

int OutlineWidth(int pixelSize) {
  return std::max(1, pixelSize / 14);
}

SDL_Surface* ToRgba(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return converted;
}

}  // namespace

TextCache::TextCache(const std::string& fontPath) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    engine::LogError("Text", std::string("SDL_ttf init failed: ") + TTF_GetError());
    return;
  }
  font_ = TTF_OpenFont(fontPath.c_str(), 32);
  outlineFont_ = TTF_OpenFont(fontPath.c_str(), 32);
  if (!font_ || !outlineFont_) {
    if (font_) TTF_CloseFont(font_);
    if (outlineFont_) TTF_CloseFont(outlineFont_);
    font_ = outlineFont_ = nullptr;
    return;
  }
  TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
  TTF_SetFontHinting(outlineFont_, TTF_HINTING_LIGHT);
}

TextCache::~TextCache() {
  Clear();
  if (font_) TTF_CloseFont(font_);
  if (outlineFont_) TTF_CloseFont(outlineFont_);
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, bool bold, bool outline,
                                  int wrapWidth, TextAlign align) {
  if (!font_ || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  wrapWidth = std::max(0, wrapWidth);
  Key key{std::string(text), pixelSize, bold, outline, wrapWidth, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry{Render(std::get<0>(key), pixelSize, bold, outline, wrapWidth, align), frame_};
    it = entries_.emplace(std::move(key), entry).first;
  }
  if (it->second.lastUsed != frame_ || it->second.framesUsed == 0) ++it->second.framesUsed;
  it->second.lastUsed = frame_;
  return it->second.texture.id ? &it->second.texture : nullptr;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepEvery != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    const std::uint64_t idle = frame_ - it->second.lastUsed;
    if (idle > kEvictAfterFrames ||
        (it->second.framesUsed < kPassingFrames && idle > kEvictPassingAfterFrames)) {
      if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.texture.id) glDeleteTextures(1, &entry.texture.id);
  entries_.clear();
}

TextTexture TextCache::Render(const std::string& text, int pixelSize, bool bold, bool outline,
                              int wrapWidth, TextAlign align) {
  const int wrapAlign = align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                        : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER;
  const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  TTF_SetFontSize(font_, pixelSize);
  TTF_SetFontStyle(font_, style);
  TTF_SetFontWrappedAlign(font_, wrapAlign);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* fill = ToRgba(
      TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), white, static_cast<Uint32>(wrapWidth)));
  if (!fill) {
    if (!warnedRender_) {
      engine::LogWarning("Text", std::string("could not render text: ") + TTF_GetError());
      warnedRender_ = true;
    }
    return {};
  }
  SDL_Surface* result = fill;
  if (outline) {
    const int o = OutlineWidth(pixelSize);
    TTF_SetFontSize(outlineFont_, pixelSize);
    TTF_SetFontStyle(outlineFont_, style);
    TTF_SetFontWrappedAlign(outlineFont_, wrapAlign);
    TTF_SetFontOutline(outlineFont_, o);
    const SDL_Color dark{20, 24, 40, 200};
    SDL_Surface* back = ToRgba(
        TTF_RenderUTF8_Blended_Wrapped(outlineFont_, text.c_str(), dark,
                                       static_cast<Uint32>(wrapWidth > 0 ? wrapWidth + 2 * o : 0)));
    if (back) {
      // The outline glyphs are 2*o larger; the fill sits o pixels in from their corner.
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      SDL_Rect at{o, o, fill->w, fill->h};
      SDL_BlitSurface(fill, nullptr, back, &at);
      SDL_FreeSurface(fill);
      result = back;
    }
  }
  TextTexture texture;
  texture.width = result->w;
  texture.height = result->h;
  glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  SDL_LockSurface(result);
  // Rows may be padded: upload row by row when the pitch is not tight.
  if (result->pitch == result->w * 4) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, result->w, result->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 result->pixels);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, result->w, result->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (int y = 0; y < result->h; ++y)
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, result->w, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      static_cast<const std::uint8_t*>(result->pixels) + y * result->pitch);
  }
  SDL_UnlockSurface(result);
  SDL_FreeSurface(result);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace ld::sdl
