#include "frontends/online/match_start.h"

#include <algorithm>

#include "formats/puzzle_format.h"
#include "frontends/replay/replay_recorder.h"
#include "frontends/replay/replay_storage.h"

namespace online_play {

std::vector<std::string> dataFileNames(const std::filesystem::path& dataFolder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && !replays::isStateFile(name)) names.push_back(name);
  }
  if (std::find(names.begin(), names.end(), formats::packSizeFileName) == names.end())
    names.push_back(formats::packSizeFileName);
  std::sort(names.begin(), names.end());
  return names;
}

online::MatchStart matchStart(platform::Storage& storage, const std::vector<std::string>& dataNames,
                              std::uint32_t startTicks) {
  online::MatchStart start{replays::gameVersion(), startTicks, {}};
  const auto add = [&](std::string_view name, formats::ReplayFileKind kind) {
    formats::ReplayFile file{std::string(name), formats::ReplayFileKind::missing, 0, {}};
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
    if (!out->close() || !written || !storage.rename(draft, file.name) ||
        !storage.replaceCompleted())
      return false;
  }
  return true;
}

}  // namespace online_play
