/*
 * The polled back key and the named button method leave through one scene load.
 */
#include "core/run_back_key.h"

#include "platform/engine/input.h"
#include "platform/engine/scene_manager.h"

namespace ld {

void RunBackKey::Update() {
  if (engine::Input::GetBackKeyDown()) LeaveRun();
}

void RunBackKey::LeaveRun() {
  engine::SceneManager::LoadScene("Main Menu");
}

}  // namespace ld
