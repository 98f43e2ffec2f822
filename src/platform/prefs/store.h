#pragma once
// The preferences store: 32-bit integers and floats under text keys. Reads see every write at once;
// Commit() makes the writes since the last commit durable in one go (the app commits at the end of
// every frame and at quit). Reading a key of the other kind gives the reader's default.
#include <cstdint>
#include <string_view>

namespace ld::prefs {

class Store {
 public:
  virtual ~Store() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  // Writes what changed since the last commit; false (and logged) when that failed.
  virtual bool Commit() = 0;
};

}  // namespace ld::prefs
