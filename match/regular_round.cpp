/*
 * Runs a regular round: the drawing team's turn, then either its reward or the other team's chance
 * at the same puzzle. startRound leaves the result in puzzleSolved, and playMatch calls
 * roundSolved or otherTeamChance by it. Both leave the score alone; they set creditedTeam when
 * there is money to win, and creditRoundMoney adds it afterwards. currentTeam steers whose name
 * and studio view are shown, so otherTeamChance switches it to the guessers and back.
 */
#include "match/regular_round.h"

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "input/line_editor.h"
#include "input/prompts.h"
#include "match/speed_round.h"
#include "platform/machine.h"
#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/puzzle_files.h"
#include "services/random.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

// The finished drawing, small, on the easel of the drawing team's studio view.
void composeEaselView() {
  // Only the store image is built here; the caller reveals it. currentTeam must already be the
  // drawing team.
  composeDrawingView(matchState.drawerIndex);
  putBlockToImage(StoreScreen, matchState.easelPicture, 36, 29, 44, 21);
}

// The answer lines are centred on byte column 36; with the whole strip cleared, 4 more centre
// them on the screen.
void drawAnswerLines(int firstRow) {
  drawText(whiteOnBlack, firstRow, matchState.answerLine1Column + 4, matchState.answerLine1);
  drawText(whiteOnBlack, firstRow + 8, matchState.answerLine2Column + 4, matchState.answerLine2);
}

// The last 15 seconds of the other team's chance bring the drawing back into view.
void revealSketchIfDue() {
  // revealArmed makes this happen once for each answer line, at the first pass with 15 seconds or
  // less on the clock.
  if (matchState.revealArmed == 0 || timerState.clockSeconds > 15) return;
  matchState.animationTick = 0;
  // The animation belongs to the studio scene, which the drawing is about to cover, so it is
  // switched off first.
  timerState.animationTickArmed = 0;
  matchState.revealArmed = 0;
  matchState.sketchRevealed = 1;
  decodeSketchScreen();
  putBlockToImage(StoreScreen, matchState.savedSketchPad, 4, 9, 132, 62);
  // Rows 0 to 159 alone are copied, so the prompt strip keeps the answer being typed.
  copyImageRectToScreen(StoreScreen, 0, 0, 160, 80);
}

}  // namespace

void chanceLineStep() {
  stepTeamAnimationIfDue();
  revealSketchIfDue();
}

void startRound() {
  waitClock(180);
  composeDrawingView(matchState.drawerIndex);
  revealTopFromCenter();
  // The flag is used up by the first round of a replay. showTeamName clears just the middle of the
  // strip, so the edges have to be cleared here.
  if (matchState.replaySameContestants == 1) {
    matchState.replaySameContestants = 0;
    clearPromptArea();
  }
  showTeamName(matchState.currentTeam);
  if (matchState.firstTurnAnnounced == 0) {
    drawText(whiteOnBlack, 176, 23, "YOUR TEAM IS FIRST");
    matchState.firstTurnAnnounced = 1;
  } else {
    drawText(whiteOnBlack, 176, 25, "YOUR TEAM IS UP");
  }
  waitClock(240);
  decodeSketchScreen();
  revealTopFromCenter();
  loadRoundPuzzle();
  roundGuessingTurn();
}

void roundSolved() {
  // creditRoundMoney reads creditedTeam later. Until then the scoreboard drawn by
  // announceRoundMoney still shows the old total.
  matchState.creditedTeam = matchState.currentTeam;
  waitClock(180);
  composeEaselView();
  revealFromEdges();
  announceRoundMoney();
  playSong(Song::teamSolved);
  animateDrawer();
  waitTicks(180);
}

void computerChance() {
  // Deliberately 49 values of 100: the computer steals a little less than half the time.
  matchState.puzzleSolved = randomBelow(100) > 50 ? 1 : 0;
  // The result is already drawn; this sets how long the computer seems to think. It stops with 10
  // to 14 seconds left, so from a clock of 20 it takes about 6 to 10 seconds, whether it solves
  // the puzzle or not.
  matchState.computerSolveAt = std::int16_t(randomBelow(5) + 10);
  while (timerState.clockSeconds > matchState.computerSolveAt) platform::machine().idle();
}

void otherTeamChance() {
  const std::uint16_t drawingTeam = matchState.currentTeam;
  const std::uint16_t guessingTeam = 1 - drawingTeam;
  matchState.currentTeam = guessingTeam;
  matchState.computerGuessing = matchState.versusComputer == 1 && guessingTeam == 1 ? 1 : 0;
  // The sketch must be taken from the screen before the studio replaces it, because
  // revealSketchIfDue puts this copy back later.
  getBlock(matchState.savedSketchPad, 4, 9, 132, 62);
  waitTicks(120);
  composeStudioSet(withContestant);
  waitClock(180);
  revealFromEdges();
  showTeamName(guessingTeam);
  drawText(whiteOnBlack, 176, 17, "YOUR TEAM GETS A CHANCE");
  drawText(whiteOnBlack, 184, 17, "  TO SOLVE THE PUZZLE");
  waitTicks(180);
  teamReadyPose();
  clearPromptArea();
  startClock(20, clockBottomRight);
  timerState.animationTickArmed = 1;
  const int n = matchState.nameLengths[guessingTeam];
  // The name and the text after it are centred as one line: with 5 letters they start at columns
  // 12 and 22.
  drawText(whiteOnBlack, 160, 17 - n, matchState.playerNames[guessingTeam]);
  drawText(whiteOnBlack, 160, 17 + n, ", TYPE THE ANSWER BELOW");

  if (matchState.computerGuessing == 0) {
    matchState.revealArmed = 1;
    matchState.sketchRevealed = 0;
    fillRect(0, 184, 0, 16, 72);
    // readLine also returns when the clock runs out, so an unfinished or empty answer is compared
    // as it stands. The range from space to underscore takes in capitals, digits and common
    // punctuation.
    readLine({.colorByte = 0x30,
              .row = 184,
              .column = 0,
              .lowest = ' ',
              .highest = '_',
              .maxLength = rules::maxTypedLength},
             chanceLineStep);
    // The other team's text is compared as typed: no leading THE or A is dropped.
    matchState.puzzleSolved = std::uint16_t(matchesKey(turnState.answerKey));
    // If the drawing took over the screen, the studio has to return before teamReaction plays in
    // it.
    if (matchState.sketchRevealed == 1) {
      composeStudioSet(withContestant);
      revealFromEdges();
      teamReadyPose();
    }
  } else {
    computerChance();
  }
  // The clock is held because the money is worked out from it twice, for the announcement and for
  // the credit. At most 20 seconds are left, which counts as 40 or more used of 60, so a solved
  // chance pays 100.
  timerState.clockPaused = 1;

  if (matchState.puzzleSolved == 1) {
    matchState.creditedTeam = guessingTeam;
    clearPromptArea();
    playSong(Song::correctAnswer);
    drawText(magentaOnBlack, 176, 25, "CORRECT ANSWER!");
    drawAnswerLines(184);
    teamReaction();
    announceRoundMoney();
    waitTicks(180);
    // The announcement above needed the guessers as the current team; the easel view needs the
    // team that drew.
    matchState.currentTeam = drawingTeam;
    composeEaselView();
    revealTopFromCenter();
    drawScoreboard();
  } else {
    playSong(Song::sorry);
    clearPromptArea();
    drawText(magentaOnBlack, 176, 34, "SORRY!");
    teamReaction();
    waitClock(180);
    matchState.currentTeam = drawingTeam;
    composeEaselView();
    revealTopFromCenter();
    clearPromptArea();
    drawText(magentaOnBlack, 168, 18, "THE CORRECT ANSWER WAS");
    drawAnswerLines(176);
    drawText(magentaOnBlack, 192, 13, "NEITHER TEAM WINS THE MONEY");
    waitTicks(360);
    drawScoreboard();
  }
}
