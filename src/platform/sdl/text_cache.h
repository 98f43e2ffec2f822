#pragma once
// Text rendered with SDL2_ttf into GL textures, cached by string, pixel size and style. Entries not
// drawn for a while are freed, so a score that changes every frame does not pile up textures.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include <GLES3/gl3.h>

#include "platform/sdl/digit_strip.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace ld::sdl {

enum class TextAlign { Left, Center, Right };

struct TextTexture {
  GLuint id = 0;
  int width = 0;   // pixels
  int height = 0;  // pixels
};

class TextCache {
 public:
  // Opens the font file; when it cannot be opened, available() is false and Get returns null.
  explicit TextCache(const std::string& fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  bool available() const { return font_ != nullptr; }
  // White text (tint it when drawing) with an optional dark outline baked in. wrapWidth 0 breaks
  // lines only at '\n'. Null for empty text or when rendering failed.
  const TextTexture* Get(std::string_view text, int pixelSize, bool bold, bool outline,
                         int wrapWidth, TextAlign align);
  // Renders a text now, needing no GL context, for a Get with the same arguments to upload (the
  // first frame's texts are made while the window opens). What no Get or Digits has taken by the
  // end of the next frame is dropped.
  void Prepare(std::string_view text, int pixelSize, bool bold, bool outline, int wrapWidth,
               TextAlign align);
  void PrepareDigits(int pixelSize, bool bold, bool outline);
  // The digits at this size and style in one strip, for numbers drawn digit by digit; null when
  // the font lays digits out in a way the strip cannot follow (the number is then rendered whole).
  const DigitStrip* Digits(int pixelSize, bool bold, bool outline);
  // Call once a frame: frees what has not been used for a few seconds, and sooner what was drawn
  // for a moment only (a score that changes every frame leaves one texture per value).
  void EndFrame();
  // Frees every texture (the system is short of memory); texts are rendered again when drawn.
  void Clear();
  int size() const { return static_cast<int>(entries_.size()); }
  // Texts (and digit strips) made so far: by Prepare and then taken by a Get or Digits, and by a
  // Get or Digits itself.
  struct Made {
    int prepared = 0;
    int whileDrawing = 0;
  };
  Made made() const { return made_; }

 private:
  using Key = std::tuple<std::string, int, bool, bool, int, int>;
  struct Entry {
    TextTexture texture;
    std::uint64_t lastUsed = 0;
    std::uint64_t framesUsed = 0;  // frames it was drawn in
  };
  struct StripEntry {
    DigitStrip strip;
    bool usable = false;
    std::uint64_t lastUsed = 0;
  };
  TextTexture Render(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth,
                     TextAlign align);
  // The text as the texture holds it (owned by the caller); null when rendering failed.
  SDL_Surface* RenderSurface(const std::string& text, int pixelSize, bool bold, bool outline,
                             int wrapWidth, TextAlign align);
  // A strip laid out and drawn into one surface (null when the font's layout is not a strip's),
  // not yet uploaded.
  struct LaidOutStrip {
    StripEntry entry;
    SDL_Surface* sheet = nullptr;
  };
  LaidOutStrip LayOutStrip(int pixelSize, bool bold, bool outline);
  static StripEntry UploadStrip(LaidOutStrip strip);
  static Key KeyOf(std::string_view text, int pixelSize, bool bold, bool outline, int wrapWidth,
                   TextAlign align);
  void DropPrepared();
  struct FontState {
    int size = -1;  // none set yet
    int style = 0;
    int outline = 0;
  };
  static void Configure(TTF_Font* font, FontState& now, const FontState& wanted);

  TTF_Font* font_ = nullptr;
  TTF_Font* outlineFont_ = nullptr;
  FontState fontState_;
  FontState outlineState_;
  std::map<Key, Entry, std::less<>> entries_;
  std::map<std::tuple<int, bool, bool>, StripEntry> strips_;
  std::map<Key, SDL_Surface*, std::less<>> prepared_;
  std::map<std::tuple<int, bool, bool>, LaidOutStrip> preparedStrips_;
  std::uint64_t frame_ = 0;
  Made made_;
  bool warnedRender_ = false;
};

}  // namespace ld::sdl
