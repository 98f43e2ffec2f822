#pragma once
// The files the game keeps beside the saves (the last run, kept shader binaries, screenshots)
// and the files it is pointed at: opened so that nothing found at their paths can hang the game
// or turn a write into a write somewhere else. A read opens without waiting (a FIFO would wait
// for a writer for ever) and takes only a regular file; a write goes to a fresh file of a unique
// name in the same folder, made here and never through a link, and is renamed over the path, so
// a reader sees the old file or the new one whole, and a link or FIFO at the path is replaced
// rather than followed. Plain POSIX calls only: the web build has them too.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ld::prefs {

// The bytes of `file`, at most `limit` of them; a larger file is refused unless `headOnly`, when
// its first `limit` bytes are read. Nothing when it cannot be read: `why` is empty for a file
// that is not there and says what is wrong otherwise ("not a regular file (a FIFO)", ...).
std::optional<std::string> ReadSideFile(const std::filesystem::path& file, std::size_t limit,
                                        std::string& why, bool headOnly = false);

// Writes `bytes` as the whole of `file` (written aside, then renamed over it); false with the
// reason in `why` when nothing was written (a folder at the path, no room, no folder).
bool WriteSideFile(const std::filesystem::path& file, std::string_view bytes, std::string& why);

// What is at `file` when it is not a regular file, in words ("a FIFO", "a folder", "a link"...),
// without following a link; empty for a regular file or nothing at all.
std::string NotARegularFile(const std::filesystem::path& file);

}  // namespace ld::prefs
