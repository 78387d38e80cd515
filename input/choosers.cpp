// The two-option chooser behind every yes/no and male/female question, on row 192.

#include "input/choosers.h"

#include <cstdint>

#include "gfx/text.h"
#include "input/keyboard.h"
#include "input/prompts.h"
#include "timing/music.h"

namespace {

struct ChooserTexts {
  const char* frame;
  int frameColumn;
  const char* first;
  int firstColumn;
  const char* second;
  int secondColumn;
};

constexpr int chooserRow = 192;
constexpr std::uint8_t plainOption = 0x02;
constexpr std::uint8_t highlightedOption = 0x12;

int choose(const ChooserTexts& t) {
  discardKeys();
  drawText(plainOption, chooserRow, t.frameColumn, t.frame);
  drawText(highlightedOption, chooserRow, t.firstColumn, t.first);
  int selection = 0;
  for (;;) {
    // Only the low byte counts, so capital K and M move the highlight as the arrows do.
    const std::uint8_t key = readKey() & 0xFF;
    if (key == keyEnter) break;
    if (handleSoundKey(key)) continue;
    if (key == lowByte(keyLeft)) {
      drawText(highlightedOption, chooserRow, t.firstColumn, t.first);
      drawText(plainOption, chooserRow, t.secondColumn, t.second);
      selection = 0;
    } else if (key == lowByte(keyRight)) {
      drawText(plainOption, chooserRow, t.firstColumn, t.first);
      drawText(highlightedOption, chooserRow, t.secondColumn, t.second);
      selection = 1;
    } else if (key == keyEsc) {
      quitConfirm();
    }
  }
  playSong(Song::done);
  return selection;
}

}  // namespace

int askYesNo() {
  return choose({" YES / NO ", 30, "YES", 32, "NO", 44});
}

int askMaleFemale() {
  return choose({" MALE / FEMALE ", 25, "MALE", 27, "FEMALE", 41});
}
