#pragma once
// The names of the sixteen puzzle categories, as the screen shows them.

namespace rules {

inline constexpr int categoryCount = 16;
extern const char* const categoryNames[categoryCount];

}  // namespace rules
