#pragma once
// Shared fixtures of the engine tests: a trace of callbacks and a component that writes to it.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace ld::engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Declare a Trace before the Engine that records into it: the engine's teardown still records.
struct Trace {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  // Index of the first line equal to `line`, or -1.
  int IndexOf(const std::string& line) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return static_cast<int>(i);
    return -1;
  }
};

// Records every lifecycle callback as "<label>.<Callback>".
class Recorder : public Component {
 public:
  Recorder(Trace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}
  void Awake() override { trace_->Add(label_ + ".Awake"); }
  void OnEnable() override { trace_->Add(label_ + ".OnEnable"); }
  void Start() override { trace_->Add(label_ + ".Start"); }
  void Update() override { trace_->Add(label_ + ".Update"); }
  void LateUpdate() override { trace_->Add(label_ + ".LateUpdate"); }
  void OnDisable() override { trace_->Add(label_ + ".OnDisable"); }
  void OnDestroy() override { trace_->Add(label_ + ".OnDestroy"); }

  void Ping() { trace_->Add(label_ + ".Ping"); }
  void Pong() { trace_->Add(label_ + ".Pong"); }
  LD_NAMED_METHODS(LD_NAMED(Recorder, Ping), LD_NAMED(Recorder, Pong))

  const std::string& label() const { return label_; }
  Trace& trace() const { return *trace_; }

 private:
  Trace* trace_;
  std::string label_;
};

}  // namespace ld::engine::testing
