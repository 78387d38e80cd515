// Key records and offset tables: the input as a key file and as a picture file, every record
// it frames, and the input as one record. Each record is copied into a buffer of its own size,
// so that a read past it shows. A record that reads back must build back to the same record.

#include <algorithm>
#include <cstring>
#include <vector>

#include "formats/puzzle_format.h"
#include "game_machine.h"
#include "harness.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool inside(const char* text, const Bytes& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text);
  return p >= record.data() && p + std::strlen(text) < record.data() + record.size();
}

void parseRecord(const Bytes& record) {
  formats::SpeedKeyView speed;
  if (formats::parseSpeedKeyRecord(record.data(), record.size(), speed))
    fuzz::check(inside(speed.shown, record) && inside(speed.key, record),
                "a speed key's text outside its record");
  formats::RoundKeyView round;
  if (formats::parseRoundKeyRecord(record.data(), record.size(), round)) {
    fuzz::check(round.pictureCount <= formats::maxRoundPictures &&
                    round.stringCount <= formats::maxRoundStrings,
                "a regular key over its limits");
    for (int i = 0; i < round.stringCount; ++i)
      fuzz::check(inside(round.strings[i], record), "a regular key's text outside its record");
  }

  if (const auto key = formats::readRoundKeyRecord(record.data(), record.size());
      key && key->category >= 1) {
    const Bytes built = formats::buildRoundKeyRecord(*key);
    const auto back = formats::readRoundKeyRecord(built.data(), built.size());
    fuzz::check(back && back->pictures == key->pictures && back->strings == key->strings &&
                    back->category == key->category,
                "a regular key does not build back");
  }
  if (const auto key = formats::readSpeedKeyRecord(record.data(), record.size())) {
    const Bytes built = formats::buildSpeedKeyRecord(*key);
    const auto back = formats::readSpeedKeyRecord(built.data(), built.size());
    fuzz::check(
        back && back->picture == key->picture && back->shown == key->shown && back->key == key->key,
        "a speed key does not build back");
  }
}

// Records up to the speed puzzles' 312: those further on go through the same arithmetic, and
// walking them all would only slow the fuzzer down.
void walkTable(const Bytes& file, int offsetBytes) {
  const int count = formats::recordCount(file.data(), file.size(), offsetBytes);
  for (int k = -1; k <= std::min(count + 1, formats::speedPuzzleCount); ++k) {
    const auto span = formats::recordSpan(file.data(), file.size(), offsetBytes, k);
    if (!span) continue;
    fuzz::check(span->begin <= span->end && span->end <= file.size(), "a span outside its file");
    parseRecord(Bytes(file.begin() + span->begin, file.begin() + span->end));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes input(data, data + size);
  parseRecord(input);
  walkTable(input, formats::keyOffsetBytes);
  walkTable(input, formats::pictureOffsetBytes);
  return 0;
}
