// build-puzzles: writes "FKEYS.VCT", "RKEYS.VCT" and "PICS.VCT" from the puzzle sources, and
// fresh "fmark" and "pmark" where there are none yet (they are the player's state).
//
//   build-puzzles --source REPO_ROOT --out DATA_DIR [--complete] [--verbose]
//   build-puzzles --puzzles DIR --icons DIR --strokes DIR --out DATA_DIR [--complete] [--verbose]
//   build-puzzles --out DATA_DIR --marks-only
//
// The source tree holds assets/puzzles (the puzzle texts and our strokes in strokes/) and the
// icons in third_party/tabler-icons; the second form names the three folders itself.
// --complete fails the build when the supplies are not full; without it short supplies warn.
// Messages name a puzzle by its source line only, since whoever builds the game may play it;
// --verbose adds the answers, for whoever works on the puzzles.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "formats/puzzle_format.h"
#include "puzzle_builder/source_checks.h"

namespace fs = std::filesystem;

namespace {

bool writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::path temporary = path;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return false;
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  return !error;
}

bool writeFreshMarks(const fs::path& out) {
  bool ok = true;
  for (auto [name, count] : {std::pair{formats::speedMarkFileName, formats::speedPuzzleCount},
                             std::pair{formats::roundMarkFileName, formats::roundPuzzleCount}})
    if (!fs::exists(out / name)) ok = writeFile(out / name, formats::freshMarkFile(count)) && ok;
  return ok;
}

int usage() {
  std::fprintf(stderr,
               "usage: build-puzzles --source REPO_ROOT --out DATA_DIR [--complete] [--verbose]\n"
               "       build-puzzles --puzzles DIR --icons DIR --strokes DIR --out DATA_DIR\n"
               "                     [--complete] [--verbose]\n"
               "       build-puzzles --out DATA_DIR --marks-only\n");
  return 2;
}

// Each puzzle's answer by its source line, for the verbose messages.
std::map<std::string, std::string> answersByLine(const puzzletool::SourceSet& sources) {
  std::map<std::string, std::string> answers;
  for (const auto& s : sources.speed) answers[s.where] = s.shown;
  for (const auto& r : sources.regular) answers[r.where] = r.shown;
  return answers;
}

// "speed.txt:12: message" becomes "speed.txt:12 (UMBRELLA): message".
std::string withAnswer(const std::string& message,
                       const std::map<std::string, std::string>& answers) {
  std::size_t colon = message.find(": ");
  if (colon == std::string::npos) return message;
  auto it = answers.find(message.substr(0, colon));
  if (it == answers.end()) return message;
  return it->first + " (" + it->second + ")" + message.substr(colon);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path source, out, puzzles;
  puzzletool::DrawingDirs dirs;
  bool complete = false, marksOnly = false, verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--source") && i + 1 < argc) {
      source = argv[++i];
    } else if (!std::strcmp(argv[i], "--puzzles") && i + 1 < argc) {
      puzzles = argv[++i];
    } else if (!std::strcmp(argv[i], "--icons") && i + 1 < argc) {
      dirs.icons = argv[++i];
    } else if (!std::strcmp(argv[i], "--strokes") && i + 1 < argc) {
      dirs.strokes = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--complete")) {
      complete = true;
    } else if (!std::strcmp(argv[i], "--verbose")) {
      verbose = true;
    } else if (!std::strcmp(argv[i], "--marks-only")) {
      marksOnly = true;
    } else {
      return usage();
    }
  }
  if (!source.empty()) {
    puzzles = source / "assets" / "puzzles";
    dirs = puzzletool::drawingDirs(source);
  }
  if (out.empty() || (puzzles.empty() && !marksOnly)) return usage();
  fs::create_directories(out);
  if (marksOnly) return writeFreshMarks(out) ? 0 : 1;

  puzzletool::SourceSet sources = puzzletool::readPuzzleSources(puzzles);
  puzzletool::CheckedBuild checked = puzzletool::buildAndCheck(sources, dirs, {complete});
  const auto answers = answersByLine(sources);
  auto report = [&](const char* kind, const std::string& message) {
    std::string text = verbose ? withAnswer(message, answers) : message;
    std::fprintf(stderr, "puzzles: %s: %s\n", kind, text.c_str());
  };
  for (const auto& w : checked.warnings) report("warning", w);
  for (const auto& e : checked.errors) report("error", e);
  if (!checked.errors.empty()) {
    std::fprintf(stderr, "puzzles: %zu problem(s); no puzzle files written\n",
                 checked.errors.size());
    return 1;
  }
  const puzzletool::BuildResult& built = checked.built;
  bool ok = writeFile(out / formats::speedKeyFileName, built.files.speedKeys) &&
            writeFile(out / formats::roundKeyFileName, built.files.roundKeys) &&
            writeFile(out / formats::pictureFileName, built.files.pictures) && writeFreshMarks(out);
  if (!ok) {
    std::fprintf(stderr, "puzzles: cannot write the puzzle files\n");
    return 1;
  }
  std::printf("puzzles: %zu speed and %zu regular puzzles written\n", built.speedWhere.size(),
              built.regularWhere.size());
  return 0;
}
