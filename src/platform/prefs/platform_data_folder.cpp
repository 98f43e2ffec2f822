/*
 * Holds one process-wide finder in a function-local static, built on first use, so installing it
 * does not depend on static initialisation order.
 */
#include "platform/prefs/platform_data_folder.h"

#include <utility>

namespace ld::prefs {
namespace {

DataFolderFinder& Finder() {
  static DataFolderFinder finder;
  return finder;
}

}  // namespace

DataFolderFinder SetPlatformDataFolder(DataFolderFinder finder) {
  return std::exchange(Finder(), std::move(finder));
}

std::filesystem::path PlatformDataFolder() {
  return Finder() ? Finder()() : std::filesystem::path();
}

}  // namespace ld::prefs
