#pragma once
// What a run showed and sounded, as hashes: the screen (video memory, mode and colour select)
// and the speaker's changes. The golden matches and the replays use the same ones, so that a
// replay's end hashes are those that --hashes writes.

#include <cstdint>

#include "formats/fnv_hash.h"
#include "platform/machine.h"

namespace replays {

std::uint64_t screenHash(const std::uint8_t* video, int mode, std::uint8_t colorSelect);
std::uint64_t screenHash(const platform::Machine& machine);
void addSpeakerChange(formats::FnvHash& hash, const platform::SpeakerChange& change);

}  // namespace replays
