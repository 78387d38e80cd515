#pragma once
// A desync made on purpose: the fault proxy changes the champion list of the start a Welcome
// hands a joining game, so that it starts from a different list than the host and the two
// machines part ways. The message stays well formed (the file's hash is that of its new
// contents), so the game takes it as it would an honest one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace faults {

inline constexpr const char* tamperedFile = "chmlist";

struct Tampered {
  std::vector<std::uint8_t> message;  // empty: not a Welcome, left alone
  std::string fault;                  // a Welcome with no such byte to change
};

// Adds one to byte `offset` of the stored "chmlist" of the start in `message`, when that is a
// Welcome.
Tampered tamperChampionList(const std::vector<std::uint8_t>& message, std::size_t offset);

}  // namespace faults
