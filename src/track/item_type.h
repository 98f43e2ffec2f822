#pragma once
// What one cell of an obstacle block holds.
#include <cstdint>

namespace ld {

enum class ItemType : std::int32_t { None = 0, Train = 1, SlantTrain = 2, Barigade = 3 };

}  // namespace ld
