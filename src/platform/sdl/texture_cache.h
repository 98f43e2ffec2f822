#pragma once
// GL textures for the engine's named RGBA textures (material main textures, UI sprites). Each is
// uploaded once and kept while its engine texture lives.
#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "platform/engine/render.h"

namespace ld::sdl {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture for an engine texture; 0 for an empty or malformed one (drawn as flat colour).
  GLuint Get(const std::shared_ptr<const engine::Texture>& texture);
  // Frees the textures whose engine textures are gone (once in a while, not every frame).
  void Collect();
  // Frees every GL texture (the system is short of memory); each is uploaded again when drawn.
  void Clear();

 private:
  struct Entry {
    std::weak_ptr<const engine::Texture> source;
    GLuint id = 0;
  };
  std::unordered_map<const engine::Texture*, Entry> entries_;
};

}  // namespace ld::sdl
