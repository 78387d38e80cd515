#pragma once
// A 16-bit mono PCM WAV file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace headless {

bool writeWav(const std::filesystem::path& path, int sampleRate,
              const std::vector<std::int16_t>& samples);

}  // namespace headless
