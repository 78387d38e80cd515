/*
 * Runs the questions before a match and leaves the answers in matchState: the kind of opponent,
 * and each team's figure, name and place in the champion list. The contestant helpers take no team
 * argument but read currentTeam, so it must be set before they are called. Team 0 goes first,
 * because both the champion picker and the computer's figure depend on what player 1 chose.
 */
#include "contestants/setup_dialogue.h"

#include <cstring>

#include "contestants/champion_list.h"
#include "contestants/champion_records.h"
#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "input/line_editor.h"
#include "input/prompts.h"
#include "services/random.h"
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

// Clears the prompt area, so it must come before a question's other lines. Glyphs are counted from
// the space, 0x20: for team 0, '1' gives 0x31 - 0x20 = 17.
void showPlayerHeader() {
  clearPromptArea();
  drawText(whiteOnBlack, 168, 32, "PLAYER");
  expandGlyph('1' + matchState.currentTeam - 0x20);
  putBlock(fontState.glyphBuffer, 168, 46, 8, 2);
}

// Yes asks for another figure and No keeps the one shown. The choice goes round three figures from
// base on: with base 3 it runs 3, 4, 5, 3.
void chooseFigure(int base) {
  int index = 0;
  showPlayerHeader();
  drawText(whiteOnBlack, 176, 26, "WOULD YOU LIKE");
  drawText(whiteOnBlack, 184, 25, "ANOTHER PLAYER?");
  for (;;) {
    showCandidateFigure(base + index);
    if (askYesNo() == answeredNo) break;
    index = index == 2 ? 0 : index + 1;
  }
  matchState.figureChoice[matchState.currentTeam] = std::uint8_t(base + index);
}

void enterName() {
  matchState.revealArmed = 0;
  showPlayerHeader();
  drawText(whiteOnBlack, 176, 28, "PLEASE ENTER");
  drawText(whiteOnBlack, 184, 31, "YOUR NAME");
  // A name entry never times out: the clock is held and not expired.
  timerState.clockPaused = 1;
  timerState.clockExpired = 0;
  // Kept: an animation tick that the last match left raised still moves one figure here.
  readLine({.colorByte = 0x20,
            .row = 160,
            .column = 20 + 30 * matchState.currentTeam,
            .lowest = ' ',
            .highest = '_',
            .maxLength = nameSlotBytes - 2},
           stepTeamAnimationIfDue);
  char* name = matchState.playerNames[matchState.currentTeam];
  std::strncpy(name, matchState.typedAnswer, nameSlotBytes - 2);
  // strncpy adds no terminator when the answer fills the whole length, so it is set here.
  name[nameSlotBytes - 2] = 0;
  clearPromptArea();
}

void setupContestant() {
  const int p = matchState.currentTeam;
  const int n = champion::count();
  // Offered whenever at least one listed champion has not been taken by player 1.
  bool ask = (p == 0 && n >= 1) || n >= 2 || (n == 1 && matchState.championSlot[0] == noChampion);
  // ask does not change inside the loop: only No or a completed pick ends it, and leaving the list
  // with Esc brings the question back.
  while (ask) {
    showPlayerHeader();
    drawText(whiteOnBlack, 176, 31, "ARE YOU A");
    drawText(whiteOnBlack, 184, 24, "RETURNING CHAMP?");
    if (askYesNo() == answeredNo) break;
    const std::uint8_t picked = pickChampion();
    // The list has replaced the studio in the store image, so the set is built again, whether or
    // not a champion was picked.
    composeStudioSet(withoutContestant);
    if (picked < 12) placeCandidateFigure(matchState.figureChoice[p]);
    revealFromCenter();
    waitClock(15);
    if (picked < 12) {
      waitClock(25);
      return;
    }
  }
  showPlayerHeader();
  drawText(whiteOnBlack, 176, 4, "ARE YOU A MALE OR FEMALE CONTESTANT?");
  const int sex = askMaleFemale();
  chooseFigure(3 * sex);
  enterName();
}

void setupComputerOpponent() {
  // The computer takes its figure from the three the human's does not belong to: against figure 4,
  // base is 0 and r is 0 to 2. The name goes with the figure.
  const int base = matchState.figureChoice[0] < 3 ? 3 : 0;
  const int r = base + randomBelow(3);
  std::strcpy(matchState.playerNames[1], computerNames[r]);
  clearPromptArea();
  drawText(whiteOnBlack, 184, 30, "NEW PLAYER");
  waitTicks(90);
  matchState.figureChoice[1] = std::uint8_t(r);
  showCandidateFigure(r);
  playSong(Song::jingle);
  clearPromptArea();
  drawText(whiteOnBlack, 176, 35, matchState.playerNames[1]);
  waitTicks(72);
}

}  // namespace

void runSetupDialogue() {
  MatchState& m = matchState;
  // Only a pick from the list sets a slot, so both are emptied first; a slot left from the last
  // match would tie a new contestant to an old record.
  m.championSlot[0] = m.championSlot[1] = noChampion;
  m.currentTeam = 0;
  timerState.clockPaused = 1;
  timerState.clockExpired = 0;

  composeDrawingView(nobodyInTheStudio);
  drawTextToStore(whiteOnBlack, 176, 30, "WELCOME TO");
  drawTextToStore(whiteOnBlack, 184, 30, "SCRIBBLOT!");
  revealFromCenter();
  playSong(Song::titleTheme);
  waitTicks(300);

  clearPromptArea();
  drawText(whiteOnBlack, 168, 18, "WOULD YOU LIKE TO PLAY");
  drawText(whiteOnBlack, 176, 19, "AGAINST THE COMPUTER?");
  m.versusComputer = askYesNo() == answeredYes ? 1 : 0;
  clearPromptArea();
  waitClock(5);

  composeStudioSet(withoutContestant);
  revealTopFromCenter();
  setupContestant();

  m.currentTeam = 1;
  composeStudioSet(withoutContestant);
  revealTopFromCenter();
  if (m.versusComputer == 1)
    setupComputerOpponent();
  else
    setupContestant();

  m.currentTeam = 0;
  clearPromptArea();
  drawText(whiteOnBlack, 168, 28, "GET READY TO");
  drawText(whiteOnBlack, 176, 36, "PLAY");
  drawText(whiteOnBlack, 184, 30, "SCRIBBLOT!");
  waitTicks(180);
  silenceSound();
}
