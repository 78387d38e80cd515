#pragma once
// Reading the built data set in the art tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::filesystem::path dataFile(const std::string& name) {
  return std::filesystem::path(SCRIBBLOT_DATA_DIR) / name;
}

inline std::vector<std::uint8_t> readDataFile(const std::string& name) {
  std::ifstream in(dataFile(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
