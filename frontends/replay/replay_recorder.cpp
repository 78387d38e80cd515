/*
 * Gathers what the recording host and storage have collected into one replay, then stores it in
 * the replay folder. Storing goes through a temporary name and a rename, so a file with the replay
 * extension appears only once it is completely written. Old replays are pruned last, after the new
 * one is in place, so a failed save deletes none of them.
 */
#include "frontends/replay/replay_recorder.h"

#include <algorithm>
#include <ctime>
#include <system_error>
#include <vector>

#include "frontends/replay/run_fingerprint.h"
#include "hosting/folder_storage.h"

namespace fs = std::filesystem;

namespace replays {

std::string gameVersion() {
  return SCRIBBLOT_VERSION;
}

// Changes nothing in the recorder, but the screen hash is taken from the machine at this moment,
// so call it before the machine moves on.
formats::Replay ReplayRecorder::replay(const platform::Machine& machine) const {
  formats::Replay r;
  r.gameVersion = gameVersion();
  r.startTicks = startTicks_;
  r.files = storage_.filesRead();
  r.keys = host_.keys();
  r.endTime = host_.time();
  r.seconds = host_.seconds();
  r.screenHash = screenHash(machine);
  r.speakerHash = host_.speakerHash();
  r.speakerChanges = host_.speakerChanges();
  return r;
}

std::optional<fs::path> keepReplay(const formats::Replay& replay, const fs::path& stateFolder,
                                   std::chrono::system_clock::time_point made,
                                   const std::string& contestants, std::string& why) {
  const fs::path folder = stateFolder / replayFolderName;
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    why = "cannot make " + folder.string() + ": " + error.message();
    return std::nullopt;
  }
  const std::time_t t = std::chrono::system_clock::to_time_t(made);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::string name = std::string(stamp) + (contestants.empty() ? "" : "-" + contestants);
  fs::path file = folder / (name + replayExtension);
  // A name already taken gets "-2", then "-3", so no earlier replay is overwritten.
  for (int n = 2; fs::exists(file, error); ++n)
    file = folder / (name + "-" + std::to_string(n) + replayExtension);

  const std::vector<std::uint8_t> bytes = formats::encodeReplay(replay);
  platform::FolderStorage files(folder);
  // The extension is then ".new", which keeps an unfinished file out of the pruning below.
  const std::string temporary = file.filename().string() + ".new";
  auto out = files.create(temporary);
  const bool written = out && out->write(bytes);
  // close() is tried before the write's result is looked at, so the file is closed on either
  // outcome before it is removed.
  if (!out || !out->close() || !written) {
    fs::remove(folder / temporary, error);
    why = "cannot write " + (folder / temporary).string();
    return std::nullopt;
  }
  if (!files.rename(temporary, file.filename().string())) {
    fs::remove(folder / temporary, error);
    why = files.lastFailure();
    return std::nullopt;
  }

  // The names sort by the time they were made: the first are the oldest.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == replayExtension)
      kept.push_back(entry.path());
  std::sort(kept.begin(), kept.end());
  // With 52 files, indexes 0 and 1 go. Adding on the left avoids the unsigned wraparound that
  // size() - 50 would give with fewer files. A failed removal is ignored, since the new replay is
  // already kept.
  for (std::size_t i = 0; i + replaysKept < kept.size(); ++i) fs::remove(kept[i], error);
  return file;
}

}  // namespace replays
