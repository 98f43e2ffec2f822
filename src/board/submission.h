#pragma once
// A submitted run, read from its JSON body and checked field by field before anything is done
// with it: `{"player", "name", "score", "recording"}` and, for a player the server knows,
// `"token"`.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ld::board {

struct Submission {
  std::string player;
  std::string name;
  std::int64_t score = 0;
  std::string recording;
  std::string token;  // empty on a player's first run
};

// A player id: 16 to 64 characters of letters, digits and '-'.
bool IsPlayerId(std::string_view id);
// A display name: 3 to 16 characters of ASCII letters, digits, space, '_' and '-', neither
// starting nor ending with a space.
bool IsDisplayName(std::string_view name);
bool IsToken(std::string_view token);  // 64 lowercase hex digits

// The submission, or nothing with `error` saying what is wrong with the body.
std::optional<Submission> ParseSubmission(std::string_view body, std::string& error);

}  // namespace ld::board
