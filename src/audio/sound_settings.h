#pragma once
// The player's sound settings, read afresh at every use: the saved switch "Music" (true when all
// sound is off, in the menu and the run alike) and two volume levels of our own, one for the music
// and one for every other sound, each from 0 (silent) to 1 (full).
#include <string_view>

namespace ld {

struct SoundSettings {
  static constexpr std::string_view kMusicVolumeKey = "MusicVolume";
  static constexpr std::string_view kEffectsVolumeKey = "EffectsVolume";
  static constexpr float kDefaultVolume = 1.0f;

  static bool SoundOff();
  static void SetSoundOff(bool off);
  // A stored level is outside input: one out of range reads clamped to [0, 1], one that is not a
  // number reads as the default (logged).
  static float MusicVolume();
  static float EffectsVolume();
  static void SetMusicVolume(float level);  // clamped; NaN stores the default
  static void SetEffectsVolume(float level);
};

}  // namespace ld
