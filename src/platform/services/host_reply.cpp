/*
 * Looks up the scene object by name, logs the outcome and sends it the method.
 */
#include "platform/services/host_reply.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace ld::services {

bool DeliverHostReply(std::string_view module, std::string_view object, std::string_view method) {
  engine::GameObject* target = engine::GameObject::Find(object);
  const std::string where = std::string(object) + "." + std::string(method);
  if (!target) {
    engine::LogWarning(module, "reward reply: no active scene object \"" + std::string(object) +
                                   "\"; reply dropped");
    return false;
  }
  engine::Log(module, "reward reply " + where);
  target->SendMessage(method);
  // True means the object was found and the message sent; whether anything on it handled the
  // method is not checked here.
  return true;
}

}  // namespace ld::services
