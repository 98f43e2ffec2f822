/*
 * Holds the one client pointer the game shares, unsynchronised, and checks names by a stateless
 * rule.
 */
#include "platform/services/world_board.h"

#include <algorithm>

namespace ld::services {
namespace {

WorldBoardClient* current = nullptr;

}  // namespace

WorldBoardClient* CurrentWorldBoard() {
  return current;
}

void SetCurrentWorldBoard(WorldBoardClient* client) {
  current = client;
}

bool IsBoardName(const std::string& name) {
  // Explicit ranges keep the locale out of it; any byte of a multi-byte UTF-8 letter fails.
  const auto allowed = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '_' || c == '-';
  };
  // The length test comes first: front() and back() need a non-empty string.
  return name.size() >= 3 && name.size() <= 16 && name.front() != ' ' && name.back() != ' ' &&
         std::all_of(name.begin(), name.end(), allowed);
}

}  // namespace ld::services
