#pragma once
// Where a puzzle may draw: the white drawing area of the sketch pad, less the column where the
// puzzle's revealed partial answers appear.

#include <optional>
#include <string>
#include <vector>

#include "rules/pad_geometry.h"

namespace puzzletool {

// Pixels kept clear between a picture and the edges of the area or the partial answers.
inline constexpr int padMargin = 3;

// The pixels of the partial answers' column, as the game shows them. Nothing without partial
// answers.
std::optional<rules::Box> partialAnswerBox(const std::vector<std::string>& partials);

// Rectangles, inside the margin, that avoid the partial answers: the area left of them and the
// area below them (or the whole area when there are none), largest first.
std::vector<rules::Box> freeBoxes(const std::vector<std::string>& partials);

}  // namespace puzzletool
