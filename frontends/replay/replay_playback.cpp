/*
 * Covers the checks around a playback, in the order they apply: the file is read and decoded and
 * its game version compared, then the data files, and after the run the result is held against the
 * recording. Each step reports trouble as text, and an empty string from the last two means
 * agreement. The comparison reads the final state of host and machine, so it belongs after the run
 * has ended.
 */
#include "frontends/replay/replay_playback.h"

#include <array>
#include <iterator>
#include <vector>

#include "frontends/replay/replay_recorder.h"
#include "frontends/replay/run_fingerprint.h"
#include "hosting/folder_storage.h"

namespace replays {

std::optional<formats::Replay> readReplay(const std::filesystem::path& file, std::string& why) {
  const std::string who = "replay " + file.string() + ": ";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    why = who + "there is no such file";
    return std::nullopt;
  }
  // Through the storage of its folder, as the game's files: no file streams, whose locale
  // machinery would weigh more than the rest of the page's replays.
  platform::FolderStorage folder(file.parent_path());
  auto in = folder.openForReading(file.filename().string());
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> chunk;
  // Starting at 1 enters the loop; -1 lets a failed open share the message of a failed read.
  std::int32_t got = in ? 1 : -1;
  // Stops once the limit is passed, so an oversized file costs at most one 4096-byte chunk beyond
  // it in memory.
  while (got > 0 && bytes.size() <= formats::maxReplayBytes) {
    got = in->read(chunk);
    if (got > 0) bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  if (in) in->close();
  if (got < 0) {
    why = who + "cannot be read";
    return std::nullopt;
  }
  formats::DecodedReplay decoded = formats::decodeReplay(bytes.data(), bytes.size());
  if (!decoded.error.empty()) {
    why = who + decoded.error;
    return std::nullopt;
  }
  if (decoded.replay.gameVersion != gameVersion()) {
    why = who + "made with version " + decoded.replay.gameVersion +
          " of the game; this is version " + gameVersion() + ", which plays only its own";
    return std::nullopt;
  }
  return std::move(decoded.replay);
}

std::string checkDataSet(PlaybackStorage& storage) {
  const std::string file = storage.firstDifferentFile();
  if (file.empty()) return {};
  return "made with another data set or pack: its " + file + " is not the one here";
}

std::string comparePlayback(const formats::Replay& recorded, const StampedKeysHost& played,
                            const platform::Machine& machine) {
  const auto& seconds = played.seconds();
  // Seconds go first so that the earliest difference is the one named: a mismatch at index 4 reads
  // "second 5". A playback that ended early differs at its first missing second.
  for (std::size_t i = 0; i < recorded.seconds.size(); ++i)
    if (i >= seconds.size() || seconds[i] != recorded.seconds[i])
      return "the playback differs from the recording in second " + std::to_string(i + 1);
  // All recorded seconds matched by now, so unequal sizes mean the playback ran longer.
  if (seconds.size() != recorded.seconds.size() || played.time() != recorded.endTime)
    return "the playback ends at another time than the recording";
  if (screenHash(machine) != recorded.screenHash || played.speakerHash() != recorded.speakerHash ||
      played.speakerChanges() != recorded.speakerChanges)
    return "the playback differs from the recording at its end";
  return {};
}

}  // namespace replays
