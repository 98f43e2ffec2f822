#pragma once
// Clips handed to their users once the threads that make them are done, so a scene need not hold
// its first frame for them: a music then starts a moment later, a click sounds once it is there.
// Asked every frame until all have come; then it stops ticking.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace ld {

class ClipsWhenMade : public engine::Component {
 public:
  using Take = std::function<void(std::shared_ptr<const engine::AudioClip>)>;
  // `take` gets the named clip: at once when it is made already, else on the frame it is.
  void Add(std::string_view name, Take take);
  // Gives `source` its clip once made, and plays it then when it plays on awake (made already,
  // the source plays it at its Start).
  void AddMusic(std::string_view name, engine::AudioSource& source);
  std::size_t waiting() const { return waiting_.size(); }

  void Update() override;

 private:
  struct Waiting {
    std::string name;  // owned: a caller's name may not outlive the wait
    Take take;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace ld
