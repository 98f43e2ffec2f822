#pragma once
// Checks of the command line against the machine, made before anything is opened: a session that
// cannot start, or whose screenshot or recording could not be written, must fail at once, and
// must not have touched the player's saved progress first.
#include <string>

#include "app/command_line.h"

namespace ld::app {

// What is wrong with `options` (an unknown scene, an output file that cannot be written); empty
// when the session can start.
std::string CheckArguments(const CommandLine& options);

// Whether a file could be written at `path` without creating or changing anything now: an existing
// writable regular file, or a missing one in a writable folder. `why` says what is in the way.
bool CanWriteFile(const std::string& path, std::string& why);

}  // namespace ld::app
