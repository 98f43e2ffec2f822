/*
 * Builds the text table from LD_GAME_TEXTS and looks entries up by id and language.
 */
#include "core/game_texts.h"

#include <array>

#include "core/game_settings.h"

namespace ld {
namespace {

struct Row {
  std::string_view chinese;
  std::string_view english;
};

// TextId comes from the same list, so each id's number is its row's index, and Count, being last,
// is the number of rows.
constexpr std::array<Row, static_cast<std::size_t>(TextId::Count)> kTable = {{
#define LD_TEXT_ROW(id, chinese, english) {chinese, english},
    LD_GAME_TEXTS(LD_TEXT_ROW)
#undef LD_TEXT_ROW
}};

}  // namespace

std::string_view Texts::In(TextId id, int language) {
  const auto i = static_cast<std::size_t>(id);
  // Count or a larger number gives an empty view.
  if (i >= kTable.size()) return {};
  return language == kEnglish ? kTable[i].english : kTable[i].chinese;
}

std::string Texts::Fill(std::string_view text, std::string_view value) {
  std::string out(text);
  if (const std::size_t at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

std::string_view Texts::Get(TextId id) {
  return In(id, GameSettings::language());
}

}  // namespace ld
