/*
 * Holds the stroke playback's delays in ticks, a row for each pace level.
 */
#include "rules/strokes.h"

namespace rules {

const std::uint8_t paceTable[10][5] = {
    {1, 3, 3, 1, 1}, {0, 1, 1, 1, 1}, {1, 2, 2, 1, 1}, {1, 1, 1, 1, 0}, {0, 2, 2, 1, 1},
    {4, 5, 5, 1, 1}, {0, 1, 1, 1, 1}, {3, 1, 1, 1, 1}, {0, 0, 0, 1, 1}, {3, 13, 13, 1, 1},
};

}  // namespace rules
