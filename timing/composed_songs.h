#pragma once
// The two looping tunes of the game, composed for it: song 11 for the champion list and song 12
// for the title screen.

#include <string_view>

#include "timing/tune_notation.h"

// The champion list: a lively waltz in F, one unit an eighth note (6 ticks), six to a bar.
inline constexpr std::string_view championText = R"(
  C5:2 F5:2 A5:2 | G5:3 F5:1 E5:2 | F5:1 E5:1 F5:1 G5:1 A5:2 | C6:4 A5:2 |
  Bb5:2 A5:2 G5:2 | A5:1 G5:1 F5:2 D5:2 | E5:1 D5:1 E5:1 F5:1 G5:2 | C5:4 -:2 |

  C5:2 F5:2 A5:2 | G5:3 F5:1 E5:2 | F5:2 A5:2 C6:2 | D6:4 C6:2 |
  Bb5:1 A5:1 G5:2 Bb5:2 | A5:1 G5:1 F5:2 A5:2 | G5:1 A5:1 G5:1 E5:1 C5:2 | F5:4 -:2 |

  A5:2 A5:1 Bb5:1 C6:2 | D6:2 C6:2 A5:2 | Bb5:2 Bb5:1 A5:1 G5:2 | A5:4 F5:2 |
  G5:2 G5:1 A5:1 Bb5:2 | C6:2 Bb5:2 G5:2 | A5:1 G5:1 F5:1 E5:1 D5:2 | E5:4 C5:2 |

  C5:2 F5:2 A5:2 | G5:3 F5:1 E5:2 | F5:1 E5:1 F5:1 G5:1 A5:2 | C6:4 A5:2 |
  Bb5:2 D6:2 C6:2 | A5:1 G5:1 F5:2 A5:2 | G5:1 A5:1 G5:1 F5:1 E5:2 | F5:4 -:2 |

  F5:1 G5:1 A5:1 F5:1 C6:2 | A5:1 G5:1 F5:1 E5:1 F5:2 | D5:1 E5:1 F5:1 D5:1 A5:2 | G5:4 C5:2 |
  E5:1 F5:1 G5:1 E5:1 Bb5:2 | A5:1 G5:1 F5:1 E5:1 D5:2 | C5:2 D5:2 E5:2 | F5:4 -:2 |

  A5:1 Bb5:1 C6:2 A5:2 | Bb5:1 C6:1 D6:2 Bb5:2 | A5:2 F5:2 C6:2 |
  A5:1 G5:1 F5:1 G5:1 A5:2 | G5:2 E5:1 D5:1 C5:2 | F5:6 |
)";
inline constexpr TuneStyle championStyle{0, 6, 1};

// The title theme: a bright march in C, every note the same length (17 ticks).
inline constexpr std::string_view themeText = R"(
  G4 C5 E5 G5 | A5 G5 E5 C5 | D5 E5 F5 D5 | E5 C5 D5 G4 |
  G4 C5 E5 G5 | C6 B5 A5 G5 | F5 A5 G5 F5 | E5 D5 C5 C5 |
  F5 A5 C6 A5 | G5 E5 C5 E5 | F5 D5 B4 D5 | E5 G5 D5 C5 |
)";
inline constexpr TuneStyle themeStyle{0, 17, 1};

inline constexpr auto championTuneBytes =
    compileTune<tuneBytes(championText, championStyle)>(championText, championStyle);
inline constexpr auto themeTuneBytes =
    compileTune<tuneBytes(themeText, themeStyle)>(themeText, themeStyle);
