#include "rules/answer_matching.h"

#include <cstring>

namespace rules {

namespace {

void removeLeading(char* text, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  if (std::strncmp(text, prefix, length) == 0)
    std::memmove(text, text + length, std::strlen(text + length) + 1);
}

bool hasCharacterToMatch(const char* key) {
  for (; *key; ++key)
    if (*key != ' ') return true;
  return false;
}

}  // namespace

void stripTypedAnswer(char* typed) {
  while (typed[0] == ' ') std::memmove(typed, typed + 1, std::strlen(typed));
  removeLeading(typed, "THE ");
  removeLeading(typed, "A ");
}

bool matchesKey(const char* typed, const char* key) {
  if (!hasCharacterToMatch(key)) return false;
  int i = 0;
  int j = 0;
  while (key[i] != '\0' && i < 16) {
    if (key[i] == ' ') {
      ++i;
      // The character after a space is compared in this same step, even the seventeenth. A key
      // that ends in a space has nothing left to find.
      if (key[i] == '\0') break;
    }
    if (key[i] == typed[j]) {
      ++i;
      ++j;
    } else if (typed[j] == '\0') {
      return false;
    } else {
      ++j;
    }
  }
  return true;
}

AnswerLines splitAnswer(const char* shown) {
  const int length = int(std::strlen(shown));
  if (length < answerLineCentre) return {false, false, length, length, 0};
  int breakAt = answerLineCentre - 1;
  while (breakAt >= 0 && shown[breakAt] != ' ') --breakAt;
  const bool atSpace = breakAt >= 0;
  // With no space to break at, the first line takes 35 characters and the second the rest.
  const int firstLength = atSpace ? breakAt : answerLineCentre - 1;
  const int secondStart = atSpace ? breakAt + 1 : answerLineCentre - 1;
  int secondLength = length - secondStart;
  if (secondLength > longestAnswerLine) secondLength = longestAnswerLine;
  return {true, atSpace, firstLength, secondStart, secondLength};
}

}  // namespace rules
