#include "track/my_button_script.h"

namespace ld {

void MyButtonScript::OnMouseDown() {
  if (!scriptToCall) return;
  if (soundOnClick) soundOnClick->Play();
  // Called on the target, as the target's own delayed call: it is dropped with the target.
  scriptToCall->Invoke(methodToInvoke, 0.2f);
}

}  // namespace ld
