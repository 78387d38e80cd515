#pragma once
// Judges a blind review: each reviewer's guesses at the tiles of a blind sheet set, held
// against the built puzzles' keys with the game's own matcher, and the results per category.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "puzzle_builder/puzzle_checks.h"

namespace puzzletool {

// One reviewer's guesses, up to three a tile, in the order given.
struct ReviewerGuesses {
  std::string reviewer;
  std::map<std::string, std::vector<std::string>> byCode;  // "S017" -> guesses
};

// Lines "S017: FIRST | SECOND | THIRD"; `#` starts a comment, case does not matter and a tile
// with no guess counts as unseen.
ReviewerGuesses readGuesses(const std::string& text, const std::string& reviewer);

// How the reviewers who saw a puzzle fared.
struct PuzzleVerdict {
  Supply supply = Supply::speed;
  int index = 0;
  std::string code, shown, key, category;
  int reviewers = 0;                 // who saw it
  int firstGuess = 0;                // of them, solved at the first guess
  int withinThree = 0;               // solved at one of the first three
  std::vector<std::string> guesses;  // "REVIEWER: A / B / C", marked where solved
};

// Every puzzle of both supplies, in supply order, judged against the sheets of `seed`.
std::vector<PuzzleVerdict> judgeReview(const PuzzleFileImages& files, std::uint32_t seed,
                                       const std::vector<ReviewerGuesses>& reviewers);

// The results as a page: a table per category (solved at the first guess by all reviewers, by
// some, by none, with at least two reviewers each), then every puzzle not solved at the first
// guess by all who saw it, with their guesses.
std::string reviewReport(const std::vector<PuzzleVerdict>& verdicts, std::uint32_t seed,
                         const std::vector<ReviewerGuesses>& reviewers);

}  // namespace puzzletool
