/*
 * Turns a request body into a Submission or a message about the first thing wrong with it.
 * ParseSubmission checks the JSON types of the fields first, then their contents through the Is...
 * functions, and returns nothing at the first failure. It does not look inside the recording or
 * compare the token with a stored one.
 */
#include "board/submission.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "platform/services/world_board.h"

namespace ld::board {
namespace {

bool Alnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool IsPlayerId(std::string_view id) {
  return id.size() >= 16 && id.size() <= 64 &&
         std::all_of(id.begin(), id.end(), [](char c) { return Alnum(c) || c == '-'; });
}

bool IsDisplayName(std::string_view name) {
  return services::IsBoardName(std::string(name));
}

bool IsToken(std::string_view token) {
  return token.size() == 64 && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<Submission> ParseSubmission(std::string_view body, std::string& error) {
  // With exceptions turned off, malformed JSON yields a discarded value, which the next line
  // tests.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "the body is not a JSON object";
    return std::nullopt;
  }
  // Reads one string field. A missing optional field succeeds and leaves the output untouched; a
  // field of another type fails even when optional.
  const auto text = [&](const char* key, bool required, std::string& out) {
    const auto it = json.find(key);
    if (it == json.end()) {
      if (required) error = std::string("\"") + key + "\" is missing";
      return !required;
    }
    if (!it->is_string()) {
      error = std::string("\"") + key + "\" is not a string";
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  Submission s;
  if (!text("player", true, s.player) || !text("name", true, s.name) ||
      !text("recording", true, s.recording) || !text("token", false, s.token))
    return std::nullopt;
  const auto score = json.find("score");
  if (score == json.end() || !score->is_number_integer()) {
    error = "\"score\" is not a whole number";
    return std::nullopt;
  }
  // The unsigned case is compared as unsigned, because 18446744073709551615 read as a signed value
  // would turn into -1. Scores from 0 to 2147483647 pass; 1.0 was already refused above as not an
  // integer.
  if (score->is_number_unsigned()
          ? score->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max())
          : (score->get<std::int64_t>() < 0 ||
             score->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())) {
    error = "\"score\" is out of range";
    return std::nullopt;
  }
  s.score = score->get<std::int64_t>();
  if (!IsPlayerId(s.player)) {
    error = "\"player\" is not a player id (16 to 64 letters, digits and -)";
    return std::nullopt;
  }
  if (!IsDisplayName(s.name)) {
    error = "\"name\" must be 3 to 16 letters, digits, spaces, _ or -";
    return std::nullopt;
  }
  // An empty token counts the same as a missing one, so both reach the caller as a first run.
  if (!s.token.empty() && !IsToken(s.token)) {
    error = "\"token\" is not a token";
    return std::nullopt;
  }
  if (s.recording.empty()) {
    error = "\"recording\" is empty";
    return std::nullopt;
  }
  return s;
}

}  // namespace ld::board
