/*
 * Scales from the recorded full level and not from the current volume, so repeated Apply calls do
 * not compound: a full level of 0.8 at level 0.5 gives 0.4 each time.
 */
#include "audio/volume_group.h"

namespace ld {

void VolumeGroup::Add(engine::AudioSource* source) {
  if (source) entries_.push_back({source, source->volume()});
}

void VolumeGroup::Apply(float level) {
  for (const Entry& entry : entries_)
    if (engine::AudioSource* source = entry.source.get()) source->SetVolume(entry.full * level);
}

}  // namespace ld
