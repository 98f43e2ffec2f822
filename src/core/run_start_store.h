#pragma once
// The two stores behind watching a run again.
//
// RunStartStore sits between the game and the player's store while runs are recorded: it forwards
// everything and notes, for each key a run touches, what the store held before the run first read
// or wrote it. Those values are the run's starting state, written into its recording.
//
// ReplayStore is the store a replay plays against: the recorded starting values first, then the
// player's store for keys the recording never saw; its writes stay in memory and are dropped with
// it, so watching a run never pays its coins twice.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/memory_store.h"
#include "platform/prefs/store.h"

namespace ld {

struct RunStartValue {
  enum class Kind { Absent, Int, Float };
  std::string key;
  Kind kind = Kind::Absent;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
};

class RunStartStore final : public prefs::Store {
 public:
  explicit RunStartStore(prefs::Store& base) : base_(base) {}
  // A new run begins: what it touches is noted afresh.
  void BeginRun();
  const std::vector<RunStartValue>& startValues() const { return seen_; }

  bool HasKey(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  bool Commit() override { return base_.Commit(); }

 private:
  void Note(std::string_view key) const;
  prefs::Store& base_;
  mutable std::map<std::string, bool, std::less<>> noted_;
  mutable std::vector<RunStartValue> seen_;
};

class ReplayStore final : public prefs::Store {
 public:
  ReplayStore(const prefs::Store& base, const std::vector<RunStartValue>& start);

  bool HasKey(std::string_view key) const override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  bool Commit() override { return true; }  // nothing of a replay is kept

 private:
  // True when the key is decided here (written, or recorded), not by the player's store.
  bool Here(std::string_view key) const;
  const prefs::Store& base_;
  prefs::MemoryStore values_;
  std::map<std::string, bool, std::less<>> absent_;  // recorded as missing, not yet written
};

}  // namespace ld
