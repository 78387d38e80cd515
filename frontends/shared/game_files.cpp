/*
 * Assembles the storage of one run in layers: the two folders, over them an unsaved layer when
 * another game holds the lock, and the pack on top. The constructor has to settle the lower layers
 * first, because the pack is built over whichever of them is in use, and storage() hands out the
 * topmost. Problems go to the error stream; those that change what the player gets also become
 * notices, wrapped to fit the start screen.
 */
#include "frontends/shared/game_files.h"

#include <stdlib.h>

#include <algorithm>
#include <ostream>
#include <sstream>

#include "frontends/packs/pack_preparation.h"
#include "frontends/packs/printable_text.h"
#include "frontends/shared/start_notices.h"
#include "platform/machine.h"

namespace frontend {

namespace fs = std::filesystem;

namespace {

// A folder that is missing or cannot be opened yields no entries, so nothing happens. On failure
// file_size returns its largest value, not 0, so a file that cannot be measured is kept.
void clearEmptyNewFiles(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const fs::path& path = entry.path();
    if (path.extension() == ".new" && entry.is_regular_file(ec) && entry.file_size(ec) == 0 && !ec)
      fs::remove(path, ec);
  }
}

// A new folder of its own under the system's temporary folder.
std::optional<fs::path> makeScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "scribblot-unsaved-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) return std::nullopt;
  return fs::path(pattern);
}

}  // namespace

GameFiles::GameFiles(const GameFolders& folders, const std::optional<fs::path>& pack,
                     const std::string& program, std::ostream& errors, const PackBuilder& build)
    : program_(program), lock_(folders.state), folders_(folders.data, folders.state) {
  // Not held without a problem means another game has the lock; with a problem, locking itself
  // failed.
  if (!lock_.held() && lock_.problem().empty()) {
    unsaved_.emplace(folders_);
    errors << program << ": another game is running on the state folder " << folders.state
           << "; this one plays without saving\n";
    notices_.push_back(alreadyRunningNotice("window"));
  } else {
    // A lock the system cannot give (a file system without locks) leaves the game as it was
    // before there were locks: saving.
    if (!lock_.held()) errors << program << ": " << lock_.problem() << "\n";
    // Only under the lock: another game's save may be under way otherwise.
    if (lock_.held()) clearFailedSaves(folders.state);
  }
  if (pack) preparePack(folders, *pack, errors, build ? build : PackBuilder(packs::preparePack));
}

GameFiles::~GameFiles() {
  // The pack storage goes first, while the scratch folder its files were built in still exists.
  pack_.reset();
  if (scratch_) {
    std::error_code ignored;
    fs::remove_all(*scratch_, ignored);
  }
}

platform::Storage& GameFiles::storage() {
  if (pack_) return pack_->storage();
  if (unsaved_) return *unsaved_;
  return folders_;
}

void GameFiles::preparePack(const GameFolders& folders, const fs::path& pack, std::ostream& errors,
                            const PackBuilder& build) {
  platform::Storage& base = unsaved_ ? static_cast<platform::Storage&>(*unsaved_) : folders_;
  fs::path buildFolder = folders.state;
  if (unsaved_) {
    scratch_ = makeScratchFolder();
    if (!scratch_) {
      errors << program_ << ": " << packs::printableText("pack " + pack.string())
             << ": not played; there is no folder to build it in\n";
      notices_.push_back({"the pack is not played:", "there is no folder to build it in"});
      return;
    }
    buildFolder = *scratch_;
  }
  // Collected apart from errors, so that the first line can be picked out for the notice.
  std::ostringstream problems;
  const auto prepared = build(pack, folders.data, buildFolder, problems);
  errors << problems.str();
  if (prepared) {
    pack_ = std::make_unique<packs::PackStorage>(base, *prepared);
    return;
  }
  // The first problem is the one to mend first; every one of them is on standard error.
  std::string first = problems.str().substr(0, problems.str().find('\n'));
  // The problems come with the pack's control characters escaped; so does its name here.
  const std::string who = packs::printableText("pack " + pack.string() + ": ");
  // The heading of the notice already names the pack, so the prefix would only use up its few
  // lines.
  if (first.starts_with(who)) first.erase(0, who.size());
  const fs::path named = pack.lexically_normal();
  // "packs/foo/" has no filename after its last slash, so the name comes from the parent path:
  // "foo".
  const fs::path name = named.has_filename() ? named.filename() : named.parent_path().filename();
  notices_.push_back(noticeOf("the pack " + packs::printableText(name.string()) + " is not played:",
                              first, "the game plays its own puzzles"));
}

void clearFailedSaves(const fs::path& stateFolder) {
  clearEmptyNewFiles(stateFolder);
  std::error_code ec;
  for (const auto& pack : fs::directory_iterator(stateFolder / "packs", ec))
    if (pack.is_directory(ec)) clearEmptyNewFiles(pack.path());
}

Notice noticeOf(const std::string& heading, const std::string& text, const std::string& last) {
  const std::size_t width = platform::startNoticeWidth;
  // The heading takes one line and the closing line, if given, another.
  const std::size_t maxLines = platform::startNoticeLines - (last.empty() ? 1 : 2);
  Notice lines;
  std::istringstream words(text);
  std::string word;
  bool cut = false;
  while (words >> word) {
    // The 1 is the joining space: at a width of 10, "the" and "folder" just fit.
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= width) {
      lines.back() += " " + word;
      continue;
    }
    if (lines.size() == maxLines) {
      cut = true;
      break;
    }
    lines.push_back(word.substr(0, width));
    cut = cut || word.size() > width;
  }
  if (cut && !lines.empty()) {
    std::string& end = lines.back();
    // Three places are kept for the dots: at a width of 10, "the folder" becomes "the fol...".
    end = end.substr(0, std::min(end.size(), width - 3)) + "...";
  }
  // Added after the wrapping, so no word of the text is joined to the heading, which is not itself
  // cut to the width.
  lines.insert(lines.begin(), heading);
  if (!last.empty()) lines.push_back(last);
  return lines;
}

}  // namespace frontend
