#include "contestants/end_of_match.h"

#include "contestants/champion_list.h"
#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "gfx/text.h"
#include "gfx/text_colours.h"
#include "input/keyboard.h"
#include "input/prompts.h"
#include "state/match_state.h"
#include "timing/music.h"
#include "timing/timer.h"

void endOfMatch(const MatchResult& result) {
  if (result.winner < nobody) updateChampions(result);
  composeChampionList();
  // The list is saved after every match, ties included, with the timer services off.
  stopTimerServices();
  writeChampionFile();
  startTimerServices();
  playSong(Song::championList);
  drawTextToStore(blackOnCyan, 184, 17, "PRESS ENTER TO CONTINUE");
  revealFromCenter();
  // Nothing is discarded first: an Enter typed ahead passes at once.
  while (readKey() != keyEnter) {
  }
  fillRect(0, 176, 0, 24, 80);
  drawText(whiteOnBlack, 184, 15, "DO YOU WANT TO PLAY AGAIN?");
  if (askYesNo() == answeredNo) {
    fillRect(0, 176, 0, 24, 80);
    // Any key but Enter at the quit box carries on as if the answer had been YES.
    quitConfirm();
  }
  drawText(whiteOnBlack, 184, 13, " USE THE SAME CONTESTANTS? ");
  matchState.currentTeam = std::uint16_t(askYesNo());
  silenceSound();
}
