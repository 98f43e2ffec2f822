/*
 * Serves a request at once when its clip is made and queues it otherwise; Update then polls the
 * queue and disables the component when nothing is left.
 */
#include "audio/clips_when_made.h"

#include <utility>

#include "audio/run_sounds.h"
#include "platform/engine/engine.h"

namespace ld {

void ClipsWhenMade::Add(std::string_view name, Take take) {
  if (auto clip = sounds::GetIfMade(gameObject().engine(), name)) {
    take(std::move(clip));
    return;
  }
  waiting_.push_back({std::string(name), std::move(take)});
}

void ClipsWhenMade::AddMusic(std::string_view name, engine::AudioSource& source) {
  // Made already: the source's own Start plays it.
  if (auto clip = sounds::GetIfMade(gameObject().engine(), name)) {
    source.clip = std::move(clip);
    return;
  }
  // The source may be destroyed during the wait, so the callback holds a Ref and checks it; a raw
  // pointer could dangle.
  engine::Ref<engine::AudioSource> ref(&source);
  Add(name, [ref](std::shared_ptr<const engine::AudioClip> clip) {
    engine::AudioSource* music = ref.get();
    if (!music) return;
    music->clip = std::move(clip);
    // Its Start found no clip to play.
    if (music->playOnAwake && !music->isPlaying()) music->Play();
  });
}

void ClipsWhenMade::Update() {
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (auto clip = sounds::GetIfMade(gameObject().engine(), it->name)) {
      // The callback is moved out before erase destroys its entry, and erase returns the following
      // position, so no waiting entry is skipped.
      Take take = std::move(it->take);
      it = waiting_.erase(it);
      take(std::move(clip));
    } else {
      ++it;
    }
  }
  if (waiting_.empty()) SetEnabled(false);
}

}  // namespace ld
