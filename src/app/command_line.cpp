/*
 * Turns the argument strings into a CommandLine, or into one message saying why they were refused.
 * ParseCommandLine walks the arguments once, left to right, and gives up at the first it cannot
 * take. Values that are numbers must be numbers from end to end, which ParseNumber decides and
 * NumberProblem puts into words. Rules that join two options wait until the walk is over, so the
 * order of the flags does not matter to them. An option given twice keeps its last value, and
 * --help does not end the walk: a bad option after it still fails.
 */
#include "app/command_line.h"

#include <algorithm>
#include <charconv>

#include <cstdint>
#include <limits>
#include <string_view>
#include "platform/engine/number_chars.h"

#include "platform/services/board_outbox.h"

namespace ld::app {
namespace {

// True only when the conversion used up the whole text: "12x" stops at the x and is refused. After
// false, `out` may have been changed, so callers read it only after true.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  const auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// What is wrong with a whole number of type T read from `text` for `flag`: empty when nothing
// is. A number out of range is told apart from text that is no number at all.
template <class T>
std::string NumberProblem(const std::string& flag, std::string_view text, T& out, T least) {
  const std::string range =
      "from " + std::to_string(least) + " to " + std::to_string(std::numeric_limits<T>::max());
  if (ParseNumber(text, out)) {
    // `out` already holds the value when it is below `least`: --frames -5 parses, then gets the
    // "too small" message. That does no harm, as ParseCommandLine drops all its options on a
    // failure.
    if (out >= least) return {};
    return flag + " is too small: it takes a whole number " + range + ", not '" +
           std::string(text) + "'";
  }
  // Read as a wide signed number to see whether it is a number at all.
  std::string_view digits = text;
  // One minus is dropped and no more, so "-7" counts as a number while "--7" and a lone "-" do
  // not.
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  const bool isNumber = !digits.empty() && std::all_of(digits.begin(), digits.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
  // The conversion has failed by now, so text made of digits can only be out of range, and its
  // sign tells at which end: 99999999999 for an int is too large. `isNumber` also means the text
  // is not empty, which front() needs.
  if (isNumber)
    return flag + (text.front() == '-' ? " is too small" : " is too large") +
           ": it takes a whole number " + range + ", not '" + std::string(text) + "'";
  return flag + " needs a whole number " + range + ", not '" + std::string(text) + "'";
}

// Splits at the first x: "450x800" gives 450 and 800, while "450x" and "1x2x3" fail on their
// second half. Both limits, 64 and 8192, are allowed sizes.
bool ParseSize(std::string_view text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
         width >= 64 && height >= 64 && width <= 8192 && height <= 8192;
}

}  // namespace

// Written by hand, defaults included. A new option needs its line here, its branch in
// ParseCommandLine and, if it takes a value, its name in `takesValue`.
std::string Usage() {
  return "usage: lanedash [options]\n"
         "  --headless         run without a window or sound (fixed 1/60 s frames)\n"
         "  --frames N         stop after N frames (headless default 600)\n"
         "  --seed S           seed of the random generator (default 1)\n"
         "  --prefs PATH       preferences file (default: the user's data folder)\n"
         "  --scene NAME       first scene: \"Main Menu\" (default), \"Game Play\" or \"sample\"\n"
         "  --size WxH         window size (default 450x800)\n"
         "  --screenshot FILE  write a PNG of the last frame (needs --frames, not --headless)\n"
         "  --font PATH        font file (default: WenQuanYi Micro Hei, package "
         "fonts-wqy-microhei)\n"
         "  --input FILE       play a script of pointer events (FRAME down|up X Y, FRAME back)\n"
         "  --record FILE      write this session's input and frame times, to replay it\n"
         "  --bot              the autopilot plays the run\n"
         "  --bot-tires S      the autopilot stops steering S seconds into each run (it crashes\n"
         "                     sooner or later, for sessions that need runs to end)\n"
         "  --now DATE         start at this local date and time, e.g. 2026-12-24T23:59:05\n"
         "  --antialias MODE   anti-aliasing off, smooth, 2x or 4x (kept for later sessions)\n"
         "  --render-scale S   3D picture size: auto, or 0.5 to 1 of the window (kept)\n"
         "  --board URL        post runs to this world leaderboard, e.g. http://127.0.0.1:8090\n"
         "                     (kept for later sessions; off: post nowhere)\n"
         "  --stats            print frame times, draw calls, start-up and memory at the end\n"
         "  --fps N            frames a second in a window (0: uncapped; default the display's)\n"
         "  --version          print the game's version\n"
         "  --help             this text\n"
         "play: swipe with the mouse or a finger, or use the arrow keys / WASD; Escape is back\n";
}

// The result holds either the options and an empty message, or no options and the reason.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine options;
  const auto fail = [](std::string message) {
    return ParseResult{std::nullopt, std::move(message)};
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::string value;
    bool hasValue = false;
    // Only the first '=' splits, so --prefs=a=b gives the path "a=b". With --prefs= the value is
    // empty but counts as given, and the next argument is left alone.
    if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      hasValue = true;
    }
    // Moves `i` past the value it takes, so it must run at most once per flag. The next argument
    // is taken whatever it looks like, which is how the -5 of "--frames -5" gets as far as the
    // range check.
    const auto needValue = [&]() -> bool {
      if (hasValue) return true;
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    // A flag that takes a value but is not listed here is refused as unknown, even if it has a
    // branch below.
    const bool takesValue = flag == "--frames" || flag == "--seed" || flag == "--prefs" ||
                            flag == "--scene" || flag == "--size" || flag == "--screenshot" ||
                            flag == "--font" || flag == "--input" || flag == "--record" ||
                            flag == "--now" || flag == "--antialias" || flag == "--render-scale" ||
                            flag == "--fps" || flag == "--board" || flag == "--bot-tires";
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--version") {
      options.version = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--bot") {
      options.bot = true;
    } else if (flag == "--stats") {
      options.stats = true;
    } else if (!takesValue) {
      // `i` has not moved yet, so this quotes the argument as typed, with any "=value".
      return fail("unknown option " + args[i]);
    } else if (!needValue()) {
      return fail(flag + " needs a value");
    } else if (flag == "--frames") {
      if (auto problem = NumberProblem(flag, value, options.frames, 0); !problem.empty())
        return fail(std::move(problem));
    } else if (flag == "--bot-tires") {
      int seconds = 0;
      if (auto problem = NumberProblem(flag, value, seconds, 1); !problem.empty())
        return fail(std::move(problem));
      // Read as whole seconds and kept as a float. The option turns the autopilot on by itself,
      // without --bot.
      options.botTiresAfter = static_cast<float>(seconds);
      options.bot = true;
    } else if (flag == "--fps") {
      int fps = 0;
      if (auto problem = NumberProblem(flag, value, fps, 0); !problem.empty())
        return fail(std::move(problem));
      // NumberProblem checks only a lower limit besides the type's own range, so the upper one is
      // tested here.
      if (fps > 1000) return fail("--fps needs a number from 0 to 1000, not '" + value + "'");
      options.fps = fps;
    } else if (flag == "--seed") {
      // The type is spelled out because the literal 0 would make T an int while the seed makes it
      // 64-bit unsigned, and the call would not compile.
      if (auto problem = NumberProblem<std::uint64_t>(flag, value, options.seed, 0);
          !problem.empty())
        return fail(std::move(problem));
      // The value alone cannot show that the flag was there, as --seed 1 equals the default.
      options.seedGiven = true;
    } else if (flag == "--prefs") {
      if (value.empty()) return fail("--prefs needs a path");
      options.prefsPath = value;
    } else if (flag == "--scene") {
      options.scene = value;
    } else if (flag == "--size") {
      if (!ParseSize(value, options.width, options.height))
        return fail("--size needs WIDTHxHEIGHT between 64 and 8192, not '" + value + "'");
      options.sizeGiven = true;
    } else if (flag == "--screenshot") {
      if (value.empty()) return fail("--screenshot needs a file name");
      options.screenshot = value;
    } else if (flag == "--font") {
      options.fontPath = value;
    } else if (flag == "--input") {
      if (value.empty()) return fail("--input needs a file name");
      options.inputPath = value;
    } else if (flag == "--antialias") {
      if (value == "off")
        options.antiAliasing = 0;
      else if (value == "2x")
        options.antiAliasing = 2;
      else if (value == "4x")
        options.antiAliasing = 4;
      else if (value == "smooth")
        options.antiAliasing = 1;
      else
        return fail("--antialias needs off, smooth, 2x or 4x, not '" + value + "'");
    } else if (flag == "--render-scale") {
      float scale = 0.0f;
      // "auto" is stored as 0, which no accepted number can be, since those start at 0.5.
      if (value == "auto")
        options.renderScale = 0.0f;
      else if (ParseNumber(value, scale) && scale >= 0.5f && scale <= 1.0f)
        options.renderScale = scale;
      else
        return fail("--render-scale needs auto or a number from 0.5 to 1, not '" + value + "'");
    } else if (flag == "--now") {
      options.now = services::ParseLocalDateTime(value);
      if (!options.now)
        return fail("--now needs a local date and time like 2026-12-24T23:59:05, not '" + value +
                    "'");
    } else if (flag == "--board") {
      if (value != "off" && !services::IsBoardServerUrl(value))
        return fail("--board needs http://HOST:PORT (or https://), or off, not '" + value + "'");
      options.board = value;
    } else if (flag == "--record") {
      if (value.empty()) return fail("--record needs a file name");
      options.recordPath = value;
    }
  }
  // Checked after the loop so that --headless is seen on either side of --screenshot.
  if (!options.screenshot.empty() && options.headless)
    return fail("--screenshot needs the window: headless runs draw nothing");
  // A --frames that was accepted is never negative, so a negative count here means the flag was
  // not given.
  if (!options.screenshot.empty() && options.frames < 0)
    return fail("--screenshot needs --frames N: the picture is of the last frame");
  // The test for empty comes first because two paths not given are equal too.
  if (!options.inputPath.empty() && options.inputPath == options.recordPath)
    return fail("--input and --record name the same file");
  return {options, {}};
}

}  // namespace ld::app
