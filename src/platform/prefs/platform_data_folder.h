#pragma once
// The folder a platform keeps an app's own files in when it has no XDG data folder (on Android the
// app's internal storage). The preferences library cannot ask the platform itself, so the front
// end installs a finder; it is asked only when the XDG order finds nothing, because on a desktop
// SDL's finder creates folders in the player's home.
#include <filesystem>
#include <functional>

namespace ld::prefs {

using DataFolderFinder = std::function<std::filesystem::path()>;

// Replaces the finder (an empty one removes it). Returns the previous finder.
DataFolderFinder SetPlatformDataFolder(DataFolderFinder finder);
// The finder's folder; empty when there is no finder or it found none.
std::filesystem::path PlatformDataFolder();

}  // namespace ld::prefs
