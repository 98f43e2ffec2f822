/*
 * Schedules the refill when the component is disabled and cancels it by the same method name when
 * it is enabled again.
 */
#include "track/on_disable_components.h"

#include "platform/engine/ui.h"

namespace ld {

void OnDisableComponents::OnEnable() {
  CancelInvoke("SetValue");
}

void OnDisableComponents::OnDisable() {
  Invoke("SetValue", 1.0f);
}

void OnDisableComponents::SetValue() {
  if (auto* image = GetComponent<engine::Image>()) image->SetFillAmount(1.0f);
}

}  // namespace ld
