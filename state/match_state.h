#pragma once
// The one record of match-wide variables that every part of the game reads and writes.

#include <cstdint>

inline constexpr int nameSlotBytes = 10;  // 8 characters, a NUL and a spare
inline constexpr std::uint8_t noChampion = 0x80;
inline constexpr int easelPictureBytes = 1000;
inline constexpr int savedSketchPadBytes = 8184;  // 62 bytes x 132 rows

struct MatchState {
  // Contestants.
  std::uint8_t championSlot[2];        // list index, or noChampion
  char playerNames[6][nameSlotBytes];  // 0, 1 contestants; 2 to 5 partners
  std::int16_t nameLengths[6];
  std::uint8_t figureChoice[2];  // 0-2 male, 3-5 female
  std::uint16_t versusComputer;

  // Match progress.
  std::int16_t teamScore[2];
  std::uint16_t currentTeam;
  std::uint16_t drawerIndex;  // 0, 1 partners; 2 the contestant
  std::uint16_t creditedTeam;
  std::uint16_t losingTeam;
  std::int16_t winnerTotal;
  std::uint16_t firstTurnAnnounced;
  std::uint16_t speedRoundActive;
  std::uint16_t replaySameContestants;
  std::int16_t roundMoney;
  char numberText[8];

  // Turn.
  std::uint16_t puzzleSolved;
  std::uint16_t computerGuessing;
  std::uint16_t computerWillSolve;
  std::int16_t computerSolveAt;  // seconds on the clock
  std::int16_t speedSolvedCount;
  char typedAnswer[80];
  char answerLine1[40];
  char answerLine2[40];
  std::int16_t answerLine1Column;
  std::int16_t answerLine2Column;
  std::uint8_t easelPicture[easelPictureBytes];  // 21 bytes x 44 rows, packed
  std::uint8_t savedSketchPad[savedSketchPadBytes];
  std::uint16_t revealArmed;
  std::uint16_t sketchRevealed;
  volatile std::uint16_t animationTick;  // raised by the tick handler
};

extern MatchState matchState;

// Copied into playerNames entries 2 to 5 at start-up.
inline constexpr const char* partnerNames[4] = {"TIBO", "GRANO", "ZELMIA", "KOVINA"};
// The computer's name, indexed by its figureChoice.
inline constexpr const char* computerNames[6] = {"BOLTO", "KESTO", "WULMO",
                                                 "ZINNA", "PELKA", "RUSLA"};
// The contestant figure files, indexed by figureChoice.
inline constexpr const char* contestantFigureFiles[6] = {"m1pats", "m2pats", "m3pats",
                                                         "w1pats", "w2pats", "w3pats"};
