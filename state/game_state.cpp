#include "state/game_state.h"

#include <cstring>

#include "state/champion_staging.h"
#include "state/file_buffers.h"
#include "state/image_store_record.h"
#include "state/loaded_puzzles.h"
#include "state/match_state.h"
#include "state/music_state.h"
#include "state/random_state.h"
#include "state/studio_state.h"
#include "state/text_state.h"
#include "state/timer_state.h"
#include "state/turn_state.h"

MatchState matchState;
TimerState timerState;
TurnState turnState;
LoadedPuzzles loadedPuzzles;
PuzzleMarks puzzleMarks;
FileBuffers fileBuffers;
ImageStore imageStore;
TextState textState;
FontState fontState;
MusicState musicState;
ChampionStaging championStaging;
RandomState randomState;
StudioState studioState;

void resetGameState() {
  matchState = {};
  timerState = {};
  turnState = {};
  loadedPuzzles = {};
  puzzleMarks = {};
  // The two largest hold bytes alone and are cleared in place rather than copied from a fresh
  // record on the stack.
  std::memset(&fileBuffers, 0, sizeof fileBuffers);
  std::memset(&imageStore, 0, sizeof imageStore);
  textState = {};
  fontState = {};
  musicState = {};
  championStaging = {};
  randomState = {};
  studioState = {};
}
