#include "platform/prefs/player_prefs.h"

#include <set>
#include <string>

#include "platform/prefs/prefs_log.h"

namespace ld::prefs {

namespace {

// Typed entries live under prefixes no plain key uses (no plain key holds a ':'), so the boolean
// "Music" and the integer "Music" are two unrelated entries.
constexpr std::string_view kBoolPrefix = "bool:";
constexpr std::string_view kArrayLengthPrefix = "boolArray.length:";
constexpr std::string_view kArrayElementPrefix = "boolArray.item:";

// A stored length is outside input: anything beyond this is treated as damage, not as data.
constexpr std::int32_t kMaxArrayLength = 4096;

Store* g_store = nullptr;

std::string Prefixed(std::string_view prefix, std::string_view key) {
  std::string out;
  out.reserve(prefix.size() + key.size());
  out.append(prefix).append(key);
  return out;
}

std::string ElementKey(std::string_view key, std::size_t index) {
  return Prefixed(kArrayElementPrefix, key) + std::to_string(index);
}

// One line per reason and key, so a damaged entry read every frame does not flood the log.
void LogOnce(const std::string& what) {
  static std::set<std::string> said;
  if (said.insert(what).second) Log(what);
}

bool HaveStore(std::string_view key) {
  if (g_store) return true;
  LogOnce("no preferences store installed; ignoring writes (first: \"" + std::string(key) + "\")");
  return false;
}

}  // namespace

void PlayerPrefs::SetStore(Store* store) {
  g_store = store;
}
Store* PlayerPrefs::store() {
  return g_store;
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return g_store && g_store->HasKey(key);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return g_store ? g_store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return g_store ? g_store->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  if (HaveStore(key)) g_store->SetInt(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (HaveStore(key)) g_store->SetFloat(key, value);
}

bool PlayerPrefsX::GetBool(std::string_view key, bool defaultValue) {
  // 2 stands for "no entry", stored or not (an entry of the wrong kind reads as none); any other
  // stored value than 1 is false.
  const std::int32_t stored = PlayerPrefs::GetInt(Prefixed(kBoolPrefix, key), 2);
  if (stored == 2) return defaultValue;
  return stored == 1;
}

void PlayerPrefsX::SetBool(std::string_view key, bool value) {
  PlayerPrefs::SetInt(Prefixed(kBoolPrefix, key), value ? 1 : 0);
}

std::vector<bool> PlayerPrefsX::GetBoolArray(std::string_view key) {
  std::int32_t length = PlayerPrefs::GetInt(Prefixed(kArrayLengthPrefix, key), 0);
  if (length < 0 || length > kMaxArrayLength) {
    LogOnce("stored length " + std::to_string(length) + " of array \"" + std::string(key) +
            "\" is out of range; reading " + std::to_string(length < 0 ? 0 : kMaxArrayLength) +
            " elements");
    length = length < 0 ? 0 : kMaxArrayLength;
  }
  std::vector<bool> values(static_cast<std::size_t>(length), false);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::int32_t stored = PlayerPrefs::GetInt(ElementKey(key, i), 0);
    values[i] = stored == 1;
  }
  return values;
}

void PlayerPrefsX::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
  // Elements of an earlier, longer array stay behind; the length decides what is read.
  PlayerPrefs::SetInt(Prefixed(kArrayLengthPrefix, key), static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i)
    PlayerPrefs::SetInt(ElementKey(key, i), values[i] ? 1 : 0);
}

}  // namespace ld::prefs
