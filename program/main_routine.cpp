#include "program/main_routine.h"

#include <cstring>

#include "contestants/setup_dialogue.h"
#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "input/console_notice.h"
#include "match/match_sequence.h"
#include "platform/machine.h"
#include "program/resources.h"
#include "state/file_buffers.h"
#include "state/game_state.h"
#include "state/match_state.h"
#include "timing/timer.h"

namespace {

void measureNames() {
  for (int i = 0; i < 6; ++i)
    matchState.nameLengths[i] = std::int16_t(std::strlen(matchState.playerNames[i]));
}

void showTitle() {
  platform::Machine& pc = platform::machine();
  // Not tested: a missing title leaves the buffer's zeros, which decode as a black screen.
  const platform::FileHandle logo = pc.dosOpenReadOnly("logo.pcx");
  const int read = pc.dosRead(logo, fileBuffers.studioBackgroundBuffer, logoReadBytes);
  pc.dosClose(logo);
  rules::decodePcx(fileBuffers.studioBackgroundBuffer, read > 0 ? read : 0, StoreScreen);
  revealFromCenter();
}

void setUpContestants() {
  runSetupDialogue();
  measureNames();
  stopTimerServices();
  loadContestantFigures();
  startTimerServices();
}

}  // namespace

void gameMain() {
  // A second run in the same process starts as the first did.
  resetGameState();
  matchState.revealArmed = 0;
  setGraphicsMode(1, 0x10);
  showTitle();
  waitClock(60);
  loadResources();
  showStartNotices();
  for (int i = 0; i < 4; ++i) std::strcpy(matchState.playerNames[2 + i], partnerNames[i]);
  loadFont();
  startTimerServices();
  setUpContestants();
  playMatch();

  // The only way out is the quit box (or a missing figure file).
  for (;;) {
    if (matchState.currentTeam == 1) {
      stopTimerServices();
      reloadSetupPortraits();
      startTimerServices();
      setUpContestants();
    } else {
      matchState.replaySameContestants = 1;
    }
    playMatch();
  }
}
