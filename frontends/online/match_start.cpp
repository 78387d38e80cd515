/*
 * Describes the files a match starts from and can put the state files among them back.
 * matchStart() reads each name through the storage, keeping state files whole and the others as
 * hashes; restoreStateFiles() later writes the whole ones out again from such a description.
 */
#include "frontends/online/match_start.h"

#include "formats/puzzle_format.h"
#include "frontends/replay/replay_recorder.h"
#include "frontends/replay/replay_storage.h"

namespace online_play {

std::vector<std::string> dataFileNames() {
  // What the data build writes (a test holds the two together).
  return {"FKEYS.VCT",
          "PICS.VCT",
          "RKEYS.VCT",
          "champban",
          "couches",
          "dview",
          "logo.pcx",
          "m1pats",
          "m2pats",
          "m3pats",
          "m4pats",
          "m5pats",
          "openpats",
          "sbox",
          "setpats",
          "skpats",
          "smascii",
          "w1pats",
          "w2pats",
          "w3pats",
          "w4pats",
          "w5pats",
          formats::packSizeFileName};
}

online::MatchStart matchStart(platform::Storage& storage, const std::vector<std::string>& dataNames,
                              std::uint32_t startTicks) {
  online::MatchStart start{replays::gameVersion(), startTicks, {}};
  const auto add = [&](std::string_view name, formats::ReplayFileKind kind) {
    formats::ReplayFile file{std::string(name), formats::ReplayFileKind::missing, 0, {}};
    // A file that cannot be read still gets its entry, as missing with hash 0, so the list has the
    // same names in the same order in any case.
    if (auto bytes = replays::readWhole(storage, name)) {
      file.kind = kind;
      file.hash = formats::fileHash(*bytes);
      if (kind == formats::ReplayFileKind::stored) file.contents = std::move(*bytes);
    }
    start.files.push_back(std::move(file));
  };
  for (const std::string_view name : replays::stateFileNames)
    add(name, formats::ReplayFileKind::stored);
  for (const std::string& name : dataNames) add(name, formats::ReplayFileKind::hashed);
  return start;
}

bool restoreStateFiles(platform::Storage& storage, const online::MatchStart& start) {
  for (const formats::ReplayFile& file : start.files) {
    if (file.kind != formats::ReplayFileKind::stored || !replays::isStateFile(file.name)) continue;
    // Written whole beside the old one and put in its place, as the game saves.
    const std::string draft = file.name + ".new";
    auto out = storage.create(draft);
    if (!out) return false;
    const bool written = out->write(file.contents);
    // The draft is closed even when writing failed, and renamed only if both went well. A failure
    // returns at once, leaving the files before it already replaced.
    if (!out->close() || !written || !storage.rename(draft, file.name) ||
        !storage.replaceCompleted())
      return false;
  }
  return true;
}

}  // namespace online_play
