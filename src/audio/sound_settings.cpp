/*
 * Carries the sound switch and the two levels between callers and the preferences, keeping no copy
 * of its own. A level passes through Level both when read and when written, so the same range and
 * NaN rule hold in each direction.
 */
#include "audio/sound_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace ld {
namespace {

float Level(float value, std::string_view key) {
  // NaN needs its own test before the clamp: its comparisons are false, so std::clamp would hand
  // it back unchanged. Ordinary values need only the clamp, 1.7 becoming 1 and -0.2 becoming 0.
  if (std::isnan(value)) {
    engine::LogWarning("SoundSettings",
                       "the stored " + std::string(key) + " is not a number; full volume used");
    return SoundSettings::kDefaultVolume;
  }
  return std::clamp(value, 0.0f, 1.0f);
}

float Read(std::string_view key) {
  return Level(prefs::PlayerPrefs::GetFloat(key, SoundSettings::kDefaultVolume), key);
}

}  // namespace

bool SoundSettings::SoundOff() {
  return prefs::PlayerPrefsX::GetBool("Music", false);
}

void SoundSettings::SetSoundOff(bool off) {
  prefs::PlayerPrefsX::SetBool("Music", off);
}

float SoundSettings::MusicVolume() {
  return Read(kMusicVolumeKey);
}

float SoundSettings::EffectsVolume() {
  return Read(kEffectsVolumeKey);
}

void SoundSettings::SetMusicVolume(float level) {
  prefs::PlayerPrefs::SetFloat(kMusicVolumeKey, Level(level, kMusicVolumeKey));
}

void SoundSettings::SetEffectsVolume(float level) {
  prefs::PlayerPrefs::SetFloat(kEffectsVolumeKey, Level(level, kEffectsVolumeKey));
}

}  // namespace ld
