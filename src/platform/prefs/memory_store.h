#pragma once
// A store that lives in memory only: the tests' store, and the cache the SQLite store reads from.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/prefs/store.h"

namespace ld::prefs {

enum class EntryKind : std::uint8_t { Int = 0, Float = 1 };

struct Entry {
  EntryKind kind = EntryKind::Int;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
};

class MemoryStore : public Store {
 public:
  bool HasKey(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  bool Commit() override { return true; }  // nothing to make durable

  const Entry* Find(std::string_view key) const;
  void Put(std::string_view key, const Entry& entry);
  std::size_t size() const { return entries_.size(); }
  const std::map<std::string, Entry, std::less<>>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace ld::prefs
