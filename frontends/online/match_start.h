#pragma once
// What an online match starts from, as this game has it: the BIOS time, its state files whole
// and every other file of its data set (and of its pack) by hash.

#include <cstdint>
#include <string>
#include <vector>

#include "online/messages.h"
#include "platform/storage.h"

namespace online_play {

// The names of the data set's files that the game reads, but the state files, and the pack's
// size file (which only a pack has). A fixed list, not the data folder's files: a folder that
// also holds a player's files (a set-aside champion list, a screenshot) has the same data set.
std::vector<std::string> dataFileNames();

// The start this game would host (or join with), the files read through `storage`, as the game
// reads them.
online::MatchStart matchStart(platform::Storage& storage, const std::vector<std::string>& dataNames,
                              std::uint32_t startTicks);

// For a host that comes back to its match after its program ended (a crash, a closed tab): puts
// the state files the match started from back into its storage, so that the match, played
// again from its start, leaves them as one played through would. False when one cannot be
// written.
bool restoreStateFiles(platform::Storage& storage, const online::MatchStart& start);

}  // namespace online_play
