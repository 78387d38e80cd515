#pragma once
// Tunes written as note names, turned into voice byte-code when the game is compiled.
//
// A tune is a text of whitespace-separated tokens: a note such as C5, F#5 or Bb4 (octave 5 is
// the one from 523 Hz up), or "-" for a rest, each with an optional ":units" length (1 unit by
// default); "|" marks a bar and is ignored. Every note sounds for its length less
// `articulationTicks` and is then followed by a rest of that many ticks, so repeated notes are
// heard apart. The compiled tune loops for ever.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "timing/song_table.h"

struct TuneStyle {
  std::uint8_t voice;
  int unitTicks;
  int articulationTicks;
};

namespace tune_detail {

struct Token {
  bool isRest = false;
  std::uint8_t noteByte = 0;
  int units = 1;
};

constexpr bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

constexpr int parseNumber(std::string_view text) {
  if (text.empty()) throw std::invalid_argument("missing number");
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw std::invalid_argument("bad number");
    value = value * 10 + (c - '0');
  }
  return value;
}

constexpr Token parseToken(std::string_view word) {
  Token token;
  const std::size_t colon = word.find(':');
  if (colon != std::string_view::npos) {
    token.units = parseNumber(word.substr(colon + 1));
    word = word.substr(0, colon);
  }
  if (word == "-") {
    token.isRest = true;
    return token;
  }
  constexpr std::string_view letters = "CDEFGAB";
  constexpr int letterSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
  const std::size_t letter = letters.find(word.empty() ? '?' : word[0]);
  if (letter == std::string_view::npos) throw std::invalid_argument("bad note letter");
  int semitone = letterSemitones[letter];
  word.remove_prefix(1);
  if (!word.empty() && (word[0] == '#' || word[0] == 'b')) {
    semitone += word[0] == '#' ? 1 : -1;
    word.remove_prefix(1);
  }
  // Octave 7 of the note byte is the divisor table itself, which starts at C5.
  int octave = parseNumber(word) + 2;
  if (semitone < 0) {
    semitone += 12;
    --octave;
  } else if (semitone > 11) {
    semitone -= 12;
    ++octave;
  }
  if (octave < 0 || octave > 15) throw std::invalid_argument("octave out of range");
  token.noteByte = std::uint8_t(semitone << 4 | octave);
  return token;
}

// Calls visit(token) for every note and rest of the text.
template <typename Visit>
constexpr void forEachToken(std::string_view text, Visit visit) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && isSpace(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !isSpace(text[end])) ++end;
    const std::string_view word = text.substr(at, end - at);
    at = end;
    if (word.empty() || word == "|") continue;
    visit(parseToken(word));
  }
}

constexpr std::uint8_t eventTicks(int ticks) {
  if (ticks < 1 || ticks > 255) throw std::invalid_argument("event length out of range");
  return std::uint8_t(ticks);
}

}  // namespace tune_detail

// Bytes of the compiled tune: voice, gap off, the events, and a jump back to the first event.
constexpr std::size_t tuneBytes(std::string_view text, TuneStyle style) {
  std::size_t bytes = 2 + 3;
  tune_detail::forEachToken(text, [&](const tune_detail::Token& token) {
    bytes += token.isRest ? 2 : 3 + (style.articulationTicks > 0 ? 2 : 0);
  });
  return bytes;
}

template <std::size_t N>
constexpr std::array<std::uint8_t, N> compileTune(std::string_view text, TuneStyle style) {
  std::array<std::uint8_t, N> out{};
  std::size_t at = 0;
  const auto put = [&](std::uint8_t byte) {
    if (at >= N) throw std::length_error("tune longer than its buffer");
    out[at++] = byte;
  };
  put(style.voice);
  put(op::gapOff);
  constexpr std::uint8_t firstEvent = 2;
  tune_detail::forEachToken(text, [&](const tune_detail::Token& token) {
    const int ticks = token.units * style.unitTicks;
    if (token.isRest) {
      put(op::rest);
      put(tune_detail::eventTicks(ticks));
      return;
    }
    put(op::note);
    put(token.noteByte);
    put(tune_detail::eventTicks(ticks - style.articulationTicks));
    if (style.articulationTicks > 0) {
      put(op::rest);
      put(tune_detail::eventTicks(style.articulationTicks));
    }
  });
  put(op::jump);
  put(firstEvent);
  put(0);
  if (at != N) throw std::length_error("tune shorter than its buffer");
  return out;
}
