/*
 * Keeps one GL texture for each engine texture, made with its mipmaps on the first Get and found
 * by address afterwards. Entries hold the source only weakly, so the cache never keeps pixels
 * alive; Collect deletes the GL textures whose source has gone, and Clear deletes them all. These
 * calls need the GL context to be current.
 */
#include "platform/sdl/texture_cache.h"

#include "platform/engine/log.h"
#include "platform/sdl/mip_chain.h"

namespace ld::sdl {

TextureCache::~TextureCache() {
  Clear();
}

GLuint TextureCache::Get(const std::shared_ptr<const engine::Texture>& texture) {
  if (!texture) return 0;
  auto it = entries_.find(texture.get());
  if (it != entries_.end()) {
    // The address may have been reused by a new texture after the old one died.
    if (it->second.source.lock() == texture) return it->second.id;
    if (it->second.id) glDeleteTextures(1, &it->second.id);
    entries_.erase(it);
  }
  Entry entry{texture, 0};
  const auto expected =
      static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4;
  // A texture without enough pixels is still stored, with id 0, so the warning comes once and not
  // at every draw.
  if (texture->width <= 0 || texture->height <= 0 || texture->rgba.size() < expected) {
    engine::LogWarning("Renderer",
                       "texture '" + texture->name + "' has no valid pixels; drawn flat");
  } else {
    glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture->rgba.data());
    // The full chain down to one pixel, made here rather than by glGenerateMipmap (see
    // mip_chain.h).
    MipLevel level{texture->width, texture->height, {}};
    const std::uint8_t* pixels = texture->rgba.data();
    for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
      // From the second turn on, pixels points into level itself. HalveRgba has finished reading
      // before the assignment replaces that buffer, and pixels must then be pointed at the new
      // one.
      level = HalveRgba(pixels, level.width, level.height);
      glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, level.rgba.data());
      pixels = level.rgba.data();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  }
  const GLuint id = entry.id;
  entries_.emplace(texture.get(), std::move(entry));
  return id;
}

// Until this runs, a dead source's GL texture stays allocated, unless Get meets its reused address
// first.
void TextureCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  entries_.clear();
}

}  // namespace ld::sdl
