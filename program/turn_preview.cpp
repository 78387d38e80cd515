/*
 * Plays a speed turn or a regular round without the set-up dialogue or the rest of a match. It
 * first puts in place the names, files and figures that the dialogue and gameMain would have, then
 * holds the last screen until a key is pressed.
 */
#include "program/turn_preview.h"

#include <cstring>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "input/keyboard.h"
#include "match/regular_round.h"
#include "program/resources.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/puzzle_files.h"
#include "state/game_state.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
#include "timing/timer.h"

void previewTurn(bool speed) {
  resetGameState();
  setGraphicsMode(1, 0x10);
  loadResources();
  // A two-player match of the maker against nobody in particular.
  const char* names[6] = {"YOU",           "THEM",          partnerNames[0],
                          partnerNames[1], partnerNames[2], partnerNames[3]};
  for (int i = 0; i < 6; ++i) {
    std::strcpy(matchState.playerNames[i], names[i]);
    matchState.nameLengths[i] = std::int16_t(std::strlen(names[i]));
  }
  loadFont();
  // Comes after loadResources, whose portraits it overwrites in the store, and before the timer
  // services start, since gameMain also keeps them stopped during this load.
  loadContestantFigures();
  startTimerServices();
  matchState.currentTeam = 0;
  matchState.drawerIndex = 0;
  if (speed) {
    // The speed round's own start, without its announcements.
    matchState.speedRoundActive = 1;
    composeDrawingView(matchState.drawerIndex);
    revealTopFromCenter();
    decodeSketchScreen();
    revealTopFromCenter();
    loadSpeedPuzzles();
    speedGuessingTurn();
  } else {
    startRound();
  }
  drawText(whiteOnBlack, 192, 27, "PRESS ANY KEY");
  readKey();
  stopTimerServices();
}
