#pragma once
// Playing a replay back: reading the file (untrusted: it comes from other people), checking
// that this game and its data set can play it, and comparing the playback with the recording.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/replay_format.h"
#include "frontends/replay/replay_storage.h"
#include "frontends/replay/stamped_keys_host.h"

namespace replays {

// Exit statuses of a playback, in every front end.
inline constexpr int unplayableStatus = 3;  // not a replay, damaged, or of another game or data
inline constexpr int differsStatus = 4;     // played, but not as recorded

// The replay in the file, or nothing with a message that names the file and says what is wrong
// (not a replay, another format version, damaged, another version of the game).
std::optional<formats::Replay> readReplay(const std::filesystem::path& file, std::string& why);

// Empty when the data set in `storage` is the one the replay was made with; else which file
// differs.
std::string checkDataSet(PlaybackStorage& storage);

// Empty when the playback showed and sounded what the recording did; else the first second
// that differs, or the end.
std::string comparePlayback(const formats::Replay& recorded, const StampedKeysHost& played,
                            const platform::Machine& machine);

}  // namespace replays
