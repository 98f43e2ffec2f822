#pragma once
// A host's answer coming back into the game: a method called by name on an active scene object,
// as a rewarded advert's reply reaches the run HUD. Main thread only.
#include <string_view>

namespace ld::services {

// False (logged under `module`) when no active scene object has that name; the reply is dropped.
bool DeliverHostReply(std::string_view module, std::string_view object, std::string_view method);

}  // namespace ld::services
