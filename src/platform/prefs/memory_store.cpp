/*
 * Keeps one typed entry per key in an ordered map. Setters replace the whole entry through Put, so
 * a key changes kind with its last write; getters go through Find and give the default when the
 * key is missing or holds the other kind.
 */
#include "platform/prefs/memory_store.h"

namespace ld::prefs {

const Entry* MemoryStore::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

void MemoryStore::Put(std::string_view key, const Entry& entry) {
  // The map's transparent comparison looks up the view directly, so only a new key costs a
  // std::string.
  if (const auto it = entries_.find(key); it != entries_.end()) {
    it->second = entry;
    return;
  }
  entries_.emplace(std::string(key), entry);
}

bool MemoryStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const Entry* entry = Find(key);
  return entry && entry->kind == EntryKind::Int ? entry->intValue : defaultValue;
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* entry = Find(key);
  return entry && entry->kind == EntryKind::Float ? entry->floatValue : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
  Put(key, Entry{EntryKind::Int, value, 0.0f});
}

void MemoryStore::SetFloat(std::string_view key, float value) {
  Put(key, Entry{EntryKind::Float, 0, value});
}

}  // namespace ld::prefs
