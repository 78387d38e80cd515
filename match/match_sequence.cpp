/*
 * Plays one match from the first round to the call of endOfMatch. Six regular rounds come first,
 * then the speed rounds, then either the tie screen or the winner's bonus and congratulations. The
 * steps talk through matchState: a round leaves puzzleSolved and creditedTeam behind, and the
 * scores decide what follows.
 */
#include "match/match_sequence.h"

#include "contestants/end_of_match.h"
#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "input/keyboard.h"
#include "match/regular_round.h"
#include "match/speed_round.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
#include "timing/music.h"
#include "timing/timer.h"

void playMatch() {
  MatchState& m = matchState;
  m.firstTurnAnnounced = 0;
  m.speedRoundActive = 0;
  m.drawerIndex = 0;
  m.teamScore[0] = m.teamScore[1] = 0;

  // Six rounds, the teams taking turns; partners draw first, the contestants in rounds 5 and 6.
  for (int i = 0; i < 6; ++i) {
    m.currentTeam = std::uint16_t(i % 2);
    startRound();
    if (m.puzzleSolved == 0)
      otherTeamChance();
    else
      roundSolved();
    // Tested again because otherTeamChance may have solved the puzzle since the first test.
    if (m.puzzleSolved == 1) creditRoundMoney();
    // The index moves on after both teams have played: rounds 1 and 2 use 0, rounds 3 and 4 use 1,
    // rounds 5 and 6 use 2.
    if (i % 2 == 1) ++m.drawerIndex;
  }

  m.creditedTeam = m.teamScore[1] > m.teamScore[0] ? 1 : 0;
  bool computerWonOutright = false;
  if (m.creditedTeam == 1 && m.versusComputer == 1) {
    // The computer's team leads after six rounds and wins without a speed round.
    computerWonOutright = true;
  } else {
    m.currentTeam = 0;
    playSpeedRound();
    // Team 1 must go second, since its speed round opens by showing what it needs to beat team 0's
    // finished score.
    if (m.versusComputer != 1) {
      m.currentTeam = 1;
      playSpeedRound();
    }
    m.creditedTeam = m.teamScore[1] > m.teamScore[0] ? 1 : 0;
  }

  if (m.teamScore[0] == m.teamScore[1]) {
    // A tie pays no bonus.
    composeDrawingView(nobodyInTheStudio);
    revealFromCenter();
    drawText(whiteOnBlack, 176, 22, "THE MATCH IS A TIE!");
    drawText(whiteOnBlack, 184, 15, "PRESS ANY KEY TO CONTINUE");
    readKey();
    endOfMatch({.winner = nobody, .loser = nobody, .computerWon = false});
    return;
  }

  m.losingTeam = 1 - m.creditedTeam;
  // The bonus goes in after the winner is settled, so it cannot change the result: 1800 against
  // 1200 ends as 2800.
  m.teamScore[m.creditedTeam] = std::int16_t(m.teamScore[m.creditedTeam] + 1000);
  m.winnerTotal = m.teamScore[m.creditedTeam];
  m.currentTeam = m.creditedTeam;
  composeStudioSet(withContestant);
  waitClock(180);
  revealFromEdges();
  fillRect(0, 160, 12, 40, 56);
  const int n = m.nameLengths[m.creditedTeam];
  // A glyph is two byte columns wide, so these columns centre the whole line: a name of 5 letters
  // puts the parts at 18, 50 and 60.
  drawText(whiteOnBlack, 176, 23 - n, "CONGRATULATIONS ");
  drawText(whiteOnBlack, 176, 55 - n, m.playerNames[m.creditedTeam]);
  drawText(whiteOnBlack, 176, 55 + n, "!");
  drawText(whiteOnBlack, 184, 19, "YOU'VE WON THE MATCH!");
  playSong(Song::correctAnswer);
  m.puzzleSolved = 1;
  teamReaction();
  waitTicks(220);
  endOfMatch({.winner = m.creditedTeam, .loser = m.losingTeam, .computerWon = computerWonOutright});
}
