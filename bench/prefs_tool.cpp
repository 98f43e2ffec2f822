// Writes entries into a preferences file, as the game's store keeps them: for the screenshot set
// and for trying the game with a given balance.
//
//   prefs_tool FILE int KEY VALUE [int KEY VALUE | float KEY VALUE ...]
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/prefs/sqlite_store.h"

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr, "usage: prefs_tool FILE int|float KEY VALUE [...]\n");
    return 2;
  }
  ld::prefs::SqliteStore store(argv[1]);
  if (!store.persistent()) {
    std::fprintf(stderr, "prefs_tool: cannot write %s\n", argv[1]);
    return 1;
  }
  for (int i = 2; i + 2 < argc; i += 3) {
    const std::string_view kind = argv[i];
    const std::string key = argv[i + 1];
    const std::string_view text = argv[i + 2];
    if (kind == "int") {
      std::int32_t value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      if (error != std::errc() || end != text.data() + text.size()) {
        std::fprintf(stderr, "prefs_tool: '%s' is no whole number\n", argv[i + 2]);
        return 2;
      }
      store.SetInt(key, value);
    } else if (kind == "float") {
      char* end = nullptr;
      const float value = std::strtof(argv[i + 2], &end);
      if (!end || *end) {
        std::fprintf(stderr, "prefs_tool: '%s' is no number\n", argv[i + 2]);
        return 2;
      }
      store.SetFloat(key, value);
    } else {
      std::fprintf(stderr, "prefs_tool: kind '%s' is neither int nor float\n", argv[i]);
      return 2;
    }
  }
  store.Commit();
  return 0;
}
