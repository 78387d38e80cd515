#pragma once
// The headless driver's scripts: one command a line.
//
//   wait N              let N ticks of game time pass
//   key NAME            press one key: a single character, or enter, esc, tab, backspace,
//                       space, left, right, up, down, home, end, pgup, pgdn, ins, del, f1-f12
//   type TEXT           type the rest of the line, one key every 2 ticks
//   shot NAME           write the screen as NAME.png and video memory as NAME.cga
//   until-text TEXT [N] run until TEXT is on the screen in the game's font, for at most N ticks
//   expect-exit CODE [N] run until the program ends (at most N ticks) and check its status
//
// '#' at the start of a line, or after a blank, starts a comment. TEXT may be put in double
// quotes to keep its spaces, a '#' or a trailing number.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/pc_keys.h"

namespace headless {

inline constexpr std::uint32_t defaultTimeoutTicks = 3600;

struct Wait {
  std::uint32_t ticks;
};
struct Key {
  platform::PcKey key;
};
struct Type {
  std::vector<platform::PcKey> keys;
};
struct Shot {
  std::string name;
};
struct UntilText {
  std::string text;  // upper case, codes 0x20 to 0x5F
  std::uint32_t timeoutTicks;
};
struct ExpectExit {
  int status;
  std::uint32_t timeoutTicks;
};

using Action = std::variant<Wait, Key, Type, Shot, UntilText, ExpectExit>;

struct Command {
  int line;
  Action action;
};

struct Script {
  std::vector<Command> commands;
  std::string error;  // empty when the script is well formed; else names the line
};

Script parseScript(std::string_view text);

}  // namespace headless
