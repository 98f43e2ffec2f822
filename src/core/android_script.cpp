/*
 * Polls the back key in Update and quits on the frame it goes down.
 */
#include "core/android_script.h"

#include "platform/engine/application.h"
#include "platform/engine/input.h"

namespace ld {

void AndroidScript::Update() {
  if (engine::Input::GetBackKeyDown()) engine::Application::Quit();
}

}  // namespace ld
