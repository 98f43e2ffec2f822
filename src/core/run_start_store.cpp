/*
 * Catches each key's value before a run changes it, and later serves those values back to a
 * replay. In the recording store every read and write passes through Note before it reaches the
 * base store, so the list holds starting values in order of first touch. The replay store splits
 * that list into held values and known-absent keys; reads ask Here which side answers, and writes
 * stay in its own memory store.
 */
#include "core/run_start_store.h"

#include <limits>

namespace ld {

void RunStartStore::BeginRun() {
  // Both are cleared together: a key left in noted_ would be skipped by Note and missing from the
  // next run's starting values.
  noted_.clear();
  seen_.clear();
}

void RunStartStore::Note(std::string_view key) const {
  if (noted_.find(key) != noted_.end()) return;
  noted_.emplace(std::string(key), true);
  RunStartValue v;
  v.key = std::string(key);
  if (base_.HasKey(key)) {
    // The store says a key's kind only through its readers: a value that ignores two different
    // defaults is of that reader's kind.
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // A stored 7 comes back as 7 for both defaults, so a equals b and the key is noted as an Int;
    // a reader that falls back to its default gives lo and hi, which differ, and the float pair is
    // tried next.
    const std::int32_t a = base_.GetInt(key, lo), b = base_.GetInt(key, hi);
    const float f = base_.GetFloat(key, -1.0f), g = base_.GetFloat(key, 1.0f);
    if (a == b) {
      v.kind = RunStartValue::Kind::Int;
      v.intValue = a;
    } else if (f == g) {
      v.kind = RunStartValue::Kind::Float;
      v.floatValue = f;
    }
  }
  seen_.push_back(std::move(v));
}

bool RunStartStore::HasKey(std::string_view key) const {
  Note(key);
  return base_.HasKey(key);
}

std::int32_t RunStartStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  Note(key);
  return base_.GetInt(key, defaultValue);
}

float RunStartStore::GetFloat(std::string_view key, float defaultValue) const {
  Note(key);
  return base_.GetFloat(key, defaultValue);
}

void RunStartStore::SetInt(std::string_view key, std::int32_t value) {
  // Noting must come before the write: if the key holds 5 and the run sets 9, the recording has to
  // start from 5.
  Note(key);
  base_.SetInt(key, value);
}

void RunStartStore::SetFloat(std::string_view key, float value) {
  Note(key);
  base_.SetFloat(key, value);
}

ReplayStore::ReplayStore(const prefs::Store& base, const std::vector<RunStartValue>& start)
    : base_(base) {
  for (const RunStartValue& v : start) {
    switch (v.kind) {
      case RunStartValue::Kind::Int:
        values_.SetInt(v.key, v.intValue);
        break;
      case RunStartValue::Kind::Float:
        values_.SetFloat(v.key, v.floatValue);
        break;
      case RunStartValue::Kind::Absent:
        absent_.emplace(v.key, true);
        break;
    }
  }
}

bool ReplayStore::Here(std::string_view key) const {
  return values_.HasKey(key) || absent_.find(key) != absent_.end();
}

bool ReplayStore::HasKey(std::string_view key) const {
  // A key recorded as absent stays missing even if the player's store has since gained it, until
  // the replay writes it.
  return Here(key) ? values_.HasKey(key) : base_.HasKey(key);
}

std::int32_t ReplayStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return Here(key) ? values_.GetInt(key, defaultValue) : base_.GetInt(key, defaultValue);
}

float ReplayStore::GetFloat(std::string_view key, float defaultValue) const {
  return Here(key) ? values_.GetFloat(key, defaultValue) : base_.GetFloat(key, defaultValue);
}

void ReplayStore::SetInt(std::string_view key, std::int32_t value) {
  values_.SetInt(key, value);
}

void ReplayStore::SetFloat(std::string_view key, float value) {
  values_.SetFloat(key, value);
}

}  // namespace ld
