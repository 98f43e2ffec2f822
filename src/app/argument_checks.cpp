/*
 * Checks the scene name and the output paths before the session opens anything. CheckArguments
 * returns the first problem as a sentence, asking CanWriteFile about the screenshot and then the
 * recording, and an unset path is skipped. Permissions are only queried, so no file is created.
 */
#include "app/argument_checks.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "scenes/scene_registry.h"

namespace ld::app {

namespace fs = std::filesystem;

bool CanWriteFile(const std::string& path, std::string& why) {
  std::error_code ec;
  const fs::path file(path);
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status)) {
    // Folders are turned away first, because a writable one would pass the access test below.
    if (fs::is_directory(status)) {
      why = "it is a folder";
      return false;
    }
    if (::access(file.c_str(), W_OK) != 0) {
      why = std::strerror(errno);
      return false;
    }
    return true;
  }
  // A bare name such as shot.png has an empty parent path, so the current folder stands in.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) {
    why = "there is no folder " + folder.string();
    return false;
  }
  // Making a new file takes both write and search permission on its folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    why = "the folder " + folder.string() + " cannot be written: " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string CheckArguments(const CommandLine& options) {
  if (!scenes::IsSceneName(options.scene))
    return "unknown scene '" + options.scene + "' (\"Main Menu\", \"Game Play\" or \"sample\")";
  std::string why;
  if (!options.screenshot.empty() && !CanWriteFile(options.screenshot, why))
    return "cannot write the screenshot " + options.screenshot + ": " + why;
  if (!options.recordPath.empty() && !CanWriteFile(options.recordPath, why))
    return "cannot write the recording " + options.recordPath + ": " + why;
  return {};
}

}  // namespace ld::app
