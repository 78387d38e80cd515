#pragma once
// Recording a run as a replay, for any front end: the game runs on the recorder's host and
// storage (around the front end's own), and at the end the replay is put together and kept in
// the state folder's replays/, of which the newest 50 stay.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/replay_format.h"
#include "frontends/replay/replay_storage.h"
#include "frontends/replay/stamped_keys_host.h"

namespace replays {

inline constexpr const char* replayFolderName = "replays";
inline constexpr const char* replayExtension = ".replay";
inline constexpr int replaysKept = 50;

class ReplayRecorder {
 public:
  ReplayRecorder(platform::Host& host, platform::Storage& storage, std::uint32_t startTicks)
      : host_(host), storage_(storage), startTicks_(startTicks) {}

  StampedKeysHost& host() { return host_; }
  platform::Storage& storage() { return storage_; }
  // The machine made on host() and storage().
  void attach(platform::Machine& machine) { host_.attach(machine); }

  // The run so far as a replay; the machine's screen is the one at its end.
  formats::Replay replay(const platform::Machine& machine) const;

 private:
  StampedKeysHost host_;
  RecordingStorage storage_;
  std::uint32_t startTicks_;
};

// The game's version as a replay names it.
std::string gameVersion();

// Writes the replay into folder/replays/ under a name made of the time it was made and the
// contestants ("2027-01-03-214512-ANNA-BEN.replay"), removing the oldest beyond the newest 50.
// Returns the file, or nothing (with the reason in `why`).
std::optional<std::filesystem::path> keepReplay(const formats::Replay& replay,
                                                const std::filesystem::path& stateFolder,
                                                std::chrono::system_clock::time_point made,
                                                const std::string& contestants, std::string& why);

}  // namespace replays
