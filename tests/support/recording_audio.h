#pragma once
// An audio back end that writes down what the sources were asked to do, in order.
#include <string>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"

namespace ld::testing {

class RecordingAudio : public engine::AudioBackend {
 public:
  std::vector<std::string> calls;  // "play whopSound", "stop gameMusic", ...

  void Play(engine::AudioSource& s, const engine::AudioClip&, bool) override { Add("play", s); }
  void PlayOneShot(engine::AudioSource& s, const engine::AudioClip&) override { Add("once", s); }
  void Stop(engine::AudioSource& s) override { Add("stop", s); }
  void SetMute(engine::AudioSource&, bool) override {}
  void SetVolume(engine::AudioSource&, float) override {}
  void SourceDestroyed(engine::AudioSource&) override {}

 private:
  void Add(const char* what, engine::AudioSource& s) {
    calls.push_back(std::string(what) + " " + s.gameObject().name);
  }
};

}  // namespace ld::testing
