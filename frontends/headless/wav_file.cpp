/*
 * Writes the samples behind a 44-byte header whose sizes are worked out beforehand, so the file is
 * written in one pass. The put functions store numbers low byte first, as WAV needs, on any host.
 */
#include "frontends/headless/wav_file.h"

#include <fstream>
#include <string_view>

namespace headless {

namespace {

void put32(std::ofstream& out, std::uint32_t v) {
  const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(bytes, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {char(v), char(v >> 8)};
  out.write(bytes, 2);
}

}  // namespace

bool writeWav(const std::filesystem::path& path, int sampleRate,
              const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  // The size of all that follows this field: 36 more header bytes, then the samples.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, std::uint32_t(sampleRate));
  // Bytes per second: 22050 samples of two bytes make 44100.
  put32(out, std::uint32_t(sampleRate) * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, std::uint16_t(s));
  // Flushing first lets a failed late write show in the result.
  return bool(out.flush());
}

}  // namespace headless
