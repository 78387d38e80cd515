/*
 * Plays a team's speed round and handles the money displays that regular rounds use too. Names,
 * amounts and prompts share the strip from row 160 down, with the score boxes at its two ends, so
 * the order of drawing matters. announceRoundMoney shows an amount without adding it;
 * creditRoundMoney adds it to creditedTeam's score. speedRoundActive chooses between the two money
 * rules and stays set until playMatch starts another match.
 */
#include "match/speed_round.h"

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "match/money.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/puzzle_files.h"
#include "services/decimal_text.h"
#include "services/random.h"
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

constexpr int leftBoxAt = 4, rightBoxAt = 392;  // block offsets in "sbox"

std::uint16_t unsignedScore(int team) {
  return std::uint16_t(matchState.teamScore[team]);
}

// The score of a team, centred on its box: byte column 6 on the left, 74 on the right.
int scoreColumn(int team, int digits) {
  // A digit is two byte columns wide, so taking off the digit count moves the text left by half
  // its width: 500 starts at column 3 on the left and 71 on the right.
  return (team == 0 ? 6 : 74) - digits;
}

}  // namespace

void showTeamName(int team) {
  // Byte columns 12 to 67 are cleared, which leaves the 12-column score boxes at both ends
  // standing.
  fillRect(0, 160, 12, 40, 56);
  drawText(whiteOnBlack, 168, 40 - matchState.nameLengths[team], matchState.playerNames[team]);
}

void drawScoreboard() {
  // The strip is built in the store and copied whole, so it wipes the text already on it. Draw
  // prompts after this call, as announceRoundMoney does.
  fillImageRect(StoreScreen, 0, 160, 0, 40, 80);
  putBlockToImage(StoreScreen, fileBuffers.scoreBoxBuffer + leftBoxAt, 164, 0, 32, 12);
  putBlockToImage(StoreScreen, fileBuffers.scoreBoxBuffer + rightBoxAt, 164, 68, 32, 12);
  for (int team = 0; team < 2; ++team) {
    const int digits = toDecimal(matchState.numberText, unsignedScore(team));
    drawTextToStore(whiteOnMagenta, 176, scoreColumn(team, digits), matchState.numberText);
  }
  copyImageRectToScreen(StoreScreen, 160, 0, 40, 80);
}

void announceRoundMoney() {
  computeRoundMoney();
  drawScoreboard();
  const int digits = toDecimal(matchState.numberText, std::uint16_t(matchState.roundMoney));
  showTeamName(matchState.currentTeam);
  // The two parts are centred together: for 500 they start at columns 21 and 53.
  drawText(whiteOnBlack, 176, 24 - digits, "YOUR TEAM WINS $");
  drawText(whiteOnBlack, 176, 56 - digits, matchState.numberText);
}

// The caller must have set creditedTeam and left the clock held at the time of solving. In a speed
// round, seven solved with 23 seconds left add 1000 (700, 100 and 200), and three solved with the
// clock at 0 add 300.
void creditRoundMoney() {
  if (matchState.speedRoundActive == 0) {
    computeRoundMoney();
  } else {
    matchState.roundMoney = speedRoundMoney(matchState.speedSolvedCount, timerState.clockSeconds);
  }
  // The mask keeps the index to the two teams.
  const int team = matchState.creditedTeam & 1;
  matchState.teamScore[team] = std::int16_t(matchState.teamScore[team] + matchState.roundMoney);
  playSong(Song::jingle);
  if (matchState.speedRoundActive == 1) {
    showTeamName(matchState.currentTeam);
    if (matchState.roundMoney > 0) {
      drawText(whiteOnBlack, 176, 15, "YOU'VE WON AN ADDITIONAL");
      drawText(whiteOnBlack, 184, 36, "$");
      toDecimal(matchState.numberText, std::uint16_t(matchState.roundMoney));
      drawText(whiteOnBlack, 184, 38, matchState.numberText);
    } else {
      drawText(whiteOnBlack, 176, 15, "SORRY, YOU DIDN'T WIN ANY");
      drawText(whiteOnBlack, 184, 16, "MONEY IN THE SPEED ROUND");
    }
  }
  // Scores only grow, so the new digits always cover the old ones.
  const int digits = toDecimal(matchState.numberText, unsignedScore(team));
  drawText(whiteOnMagenta, 176, scoreColumn(team, digits), matchState.numberText);
  waitTicks(60);
}

void playSpeedRound() {
  matchState.speedRoundActive = 1;
  waitClock(180);
  matchState.drawerIndex = std::uint16_t(randomBelow(3));
  composeDrawingView(matchState.drawerIndex);
  revealTopFromCenter();
  showTeamName(matchState.currentTeam);
  if (matchState.currentTeam == 0) {
    drawText(whiteOnBlack, 176, 16, "YOU GET THE FIRST CHANCE");
    drawText(whiteOnBlack, 184, 16, "   AT THE SPEED ROUND");
  } else {
    drawText(whiteOnBlack, 176, 12, "YOU'RE UP IN THE SPEED ROUND");
    // Level scores count as behind too, since a tie wins nothing.
    if (matchState.teamScore[0] >= matchState.teamScore[1]) {
      waitTicks(60);
      // Money comes in hundreds, so this is the smallest amount that wins: at 700 against 500 the
      // team needs 300.
      const int needed = matchState.teamScore[0] + 100 - matchState.teamScore[1];
      const int digits = toDecimal(matchState.numberText, std::uint16_t(needed));
      drawText(whiteOnBlack, 184, 30 - digits, "YOU NEED $");
      drawText(whiteOnBlack, 184, 50 - digits, matchState.numberText);
      drawText(whiteOnBlack, 192, 24, "TO WIN THE MATCH");
    }
  }
  waitTicks(300);
  decodeSketchScreen();
  revealTopFromCenter();
  loadSpeedPuzzles();
  speedGuessingTurn();
  waitClock(180);
  composeDrawingView(matchState.drawerIndex);
  putBlockToImage(StoreScreen, matchState.easelPicture, 36, 29, 44, 21);
  revealFromEdges();
  // Set even if nothing was solved: creditRoundMoney then adds 0 and shows the sorry text. The
  // scoreboard drawn next still has the old score, which the credit overwrites.
  matchState.creditedTeam = matchState.currentTeam;
  drawScoreboard();
  waitTicks(60);
  creditRoundMoney();
  waitTicks(60);
}
