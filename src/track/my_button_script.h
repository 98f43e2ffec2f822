#pragma once
// A 3D object that acts as a button: a pointer press on its collider calls a named method of a
// chosen component 0.2 s later, with an optional click sound.
#include <string>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"

namespace ld {

class MyButtonScript : public engine::Component {
 public:
  engine::Component* scriptToCall = nullptr;
  std::string methodToInvoke;
  engine::AudioSource* soundOnClick = nullptr;

  void OnMouseDown() override;
};

}  // namespace ld
