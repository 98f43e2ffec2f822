#pragma once
// Game-facing access to the current preferences store, and the typed layer for booleans and boolean
// arrays on top of it. With no store installed, reads give defaults and writes are dropped (logged
// once).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/prefs/store.h"

namespace ld::prefs {

struct PlayerPrefs {
  static void SetStore(Store* store);  // not owned
  static Store* store();
  static bool HasKey(std::string_view key);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
};

// Booleans are integers 1/0 under a boolean prefix; arrays a length under a length prefix and one
// boolean per element under an element prefix.
struct PlayerPrefsX {
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static void SetBool(std::string_view key, bool value);
  static std::vector<bool> GetBoolArray(std::string_view key);
  static void SetBoolArray(std::string_view key, const std::vector<bool>& values);
};

}  // namespace ld::prefs
