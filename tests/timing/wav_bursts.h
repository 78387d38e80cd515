#pragma once
// Reads a 16-bit mono WAV file and finds its bursts of sound: stretches where the signal stays
// loud, with their times in game ticks and the tone's frequency.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct Burst {
  double startTick;
  double ticks;
  double hz;
};

struct WavSamples {
  int sampleRate = 0;
  std::vector<std::int16_t> samples;
};

inline WavSamples readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  WavSamples wav;
  const auto u32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8 |
                         std::uint8_t(bytes[at + 2]) << 16 | std::uint8_t(bytes[at + 3]) << 24);
  };
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = u32(at + 4);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) wav.sampleRate = int(u32(at + 12));
    if (std::memcmp(&bytes[at], "data", 4) == 0) {
      const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
      wav.samples.resize(count);
      std::memcpy(wav.samples.data(), &bytes[at + 8], count * 2);
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

// A burst ends where the signal has stayed quiet for 5 ms (longer than half a period of the
// lowest tone looked for, shorter than a one-tick rest).
inline std::vector<Burst> findBursts(const WavSamples& wav, int threshold = 2000) {
  std::vector<Burst> bursts;
  const double ticksPerSample = 60.0 / wav.sampleRate;
  const std::size_t quiet = std::size_t(wav.sampleRate * 0.005);
  const auto& s = wav.samples;
  std::size_t i = 0;
  while (i < s.size()) {
    if (std::abs(s[i]) < threshold) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t last = i;
    for (; i < s.size() && i - last <= quiet; ++i)
      if (std::abs(s[i]) >= threshold) last = i;
    // Upward zero crossings give the frequency.
    std::size_t first = 0, final = 0, crossings = 0;
    for (std::size_t k = start + 1; k <= last; ++k) {
      if (s[k - 1] < 0 && s[k] >= 0) {
        if (crossings++ == 0) first = k;
        final = k;
      }
    }
    const double hz =
        crossings > 1 ? (crossings - 1) * double(wav.sampleRate) / (final - first) : 0;
    bursts.push_back({start * ticksPerSample, (last - start) * ticksPerSample, hz});
  }
  return bursts;
}
