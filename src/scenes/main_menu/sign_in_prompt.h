#pragma once
// The games service's sign-in question on the desktop: a small card over the menu, asking whether
// to sign in, with a yes and a no. Built hidden, on top of every screen.
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace ld::scenes {

struct SignInPrompt {
  engine::GameObject* root = nullptr;
  engine::Button* accept = nullptr;
  engine::Button* refuse = nullptr;
};

SignInPrompt BuildSignInPrompt(engine::Transform* canvas);

}  // namespace ld::scenes
