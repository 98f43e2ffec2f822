#pragma once
// The players' tokens: made from the system's random source, kept only as their SHA-256.
#include <string>
#include <string_view>

namespace ld::board {

// 32 random bytes as 64 lowercase hex digits.
std::string NewToken();
// SHA-256 of the bytes, as 64 lowercase hex digits.
std::string Sha256Hex(std::string_view bytes);
// Compares two strings in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace ld::board
