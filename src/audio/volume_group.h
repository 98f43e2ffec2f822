#pragma once
// Sound sources turned up and down together by one level (the music, or the effects). Each source
// keeps the volume the scene gave it as its full level, so a level of 0.5 halves every source of
// the group, however loud each was made.
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/object.h"

namespace ld {

class VolumeGroup {
 public:
  // Takes the source's volume now as its full level. Null is skipped.
  void Add(engine::AudioSource* source);
  // Sets each source still alive to its full level times `level`.
  void Apply(float level);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    engine::Ref<engine::AudioSource> source;
    float full = 1.0f;
  };
  std::vector<Entry> entries_;
};

}  // namespace ld
