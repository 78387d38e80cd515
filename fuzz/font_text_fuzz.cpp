// The font "smascii" from the input (it may be missing or short: the game then says so and
// ends), and a text from the input drawn with it on the screen and in the store, anywhere.

#include <cstring>
#include <vector>

#include "game_machine.h"
#include "gfx/image_store.h"
#include "gfx/text.h"
#include "harness.h"
#include "input_parts.h"
#include "program/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputParts input(data, size);
  fuzz::GameMachine machine;
  machine.put("smascii", input.file());
  try {
    loadFont();
  } catch (const platform::ProgramExit& exit) {
    fuzz::check(exit.status == 1, "a missing font ends with another status");
    return 0;
  }
  const std::uint8_t colorByte = input.byte();
  const int y = std::int8_t(input.byte()) * 2;
  const int xByte = std::int8_t(input.byte());
  std::vector<char> text;
  while (!input.empty()) text.push_back(char(input.byte()));
  text.push_back(0);
  drawText(colorByte, y, xByte, text.data());
  drawTextToStore(colorByte, y, xByte, text.data());
  for (const char c : text) drawGlyph(std::uint8_t(c));
  return 0;
}
