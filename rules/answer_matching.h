#pragma once
// How a typed try is held against a puzzle's key and its partial answers, and how a long
// shown answer is split over the two answer lines.

namespace rules {

// The entry field takes at most this many characters.
inline constexpr int maxTypedLength = 55;

// What every try loses before it is matched: leading spaces, then a leading "THE ", then a
// leading "A ". Works in place on a NUL-terminated try.
void stripTypedAnswer(char* typed);

// True when the key's characters (at most its first 16 that are not spaces) appear in the try
// in order, each after the one before. A space in the key is skipped and the character after
// it is compared in the same step. A key with nothing but spaces (a damaged or missing puzzle)
// matches nothing.
bool matchesKey(const char* typed, const char* key);

// The answer lines: centred on column 36; an answer of 36 characters or more breaks at the
// last space within its first 36 (the space itself shown on neither line), or after 35
// characters when there is none there. The second line shows at most 36 characters.
inline constexpr int answerLineCentre = 36;
inline constexpr int longestAnswerLine = 36;
struct AnswerLines {
  bool twoLines = false;  // the answer is long enough to break
  bool atSpace = false;   // it broke at a space
  int firstLength = 0;    // characters of the first line, from the start
  int secondStart = 0;    // where the second line starts in the answer
  int secondLength = 0;   // characters of the second line, at most 36
};
AnswerLines splitAnswer(const char* shown);

}  // namespace rules
