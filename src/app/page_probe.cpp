/*
 * Builds a JSON snapshot of the running game for JavaScript in Emscripten builds; elsewhere the
 * offer is an empty function. OfferPageProbe stores a plain pointer to the session, and the
 * exported ld_page_probe hands the page's keys to Probe, which reads the engine, the runner and
 * the store through it. Until a session is offered, the answer is an empty object.
 */
#include "app/page_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>
#include <string_view>

#include "app/run_summary.h"
#include "app/session.h"
#include "core/my_game.h"
#include "platform/engine/transform.h"
#include "player/player_script.h"

namespace ld::app {
namespace {

Session* probed = nullptr;

// A JSON string: quotes and backslashes escaped, control bytes made blanks.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and be
    // blanked too.
    out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  }
  return out + "\"";
}

std::string Probe(std::string_view keys) {
  if (!probed) return "{}";
  engine::Engine& engine = probed->engine();
  const int frames = engine.time().frameCount;
  std::string answer = "{\"scene\":" + Quoted(engine.activeSceneName()) +
                       ",\"frames\":" + std::to_string(frames) +
                       ",\"summary\":" + Quoted(RunSummaryLine(frames)) +
                       ",\"state\":" + std::to_string(static_cast<int>(MyGame::gameState)) +
                       ",\"timeScale\":" + std::to_string(engine.time().timeScale);
  // With no player instance the "runner" member is left out, so a reader must test for it.
  if (const PlayerScript* runner = PlayerScript::instance) {
    const bool rolling = runner->isRolling;
    const float height = runner->myTransform ? runner->myTransform->position().y : 0.0f;
    answer += ",\"runner\":{\"lane\":" + std::to_string(runner->currentLane) +
              ",\"rolling\":" + (rolling ? "true" : "false") +
              ",\"height\":" + std::to_string(height) + "}";
  }
  answer += ",\"saved\":{";
  bool first = true;
  while (!keys.empty()) {
    const std::size_t comma = keys.find(',');
    const std::string_view key = keys.substr(0, comma);
    // Moved on before the skip below, so "a,,b" yields a, an empty key that is passed over, then
    // b.
    keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
    if (key.empty() || key.size() > 64) continue;
    if (!first) answer += ',';
    first = false;
    // A key with no saved number reads as 0, just like a stored 0.
    answer += Quoted(key) + ":" + std::to_string(probed->store().GetInt(key, 0));
  }
  return answer + "}}";
}

}  // namespace

void OfferPageProbe(Session& session) {
  probed = &session;
}

}  // namespace ld::app

// The keys come as one text, separated by commas; the answer is JSON, kept until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ld_page_probe(const char* keys) {
  static std::string answer;
  // A string_view must not be built from null; no keys gives an empty "saved" object.
  answer = ld::app::Probe(keys ? keys : "");
  return answer.c_str();
}

#else

namespace ld::app {

void OfferPageProbe(Session&) {}

}  // namespace ld::app

#endif
