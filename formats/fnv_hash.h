#pragma once
// 64-bit FNV-1a: small, and plenty to tell two screens, logs or files apart.

#include <cstddef>
#include <cstdint>

namespace formats {

class FnvHash {
 public:
  void add(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
  }
  // The value's eight bytes, lowest first.
  void add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      const std::uint8_t byte = std::uint8_t(value >> (8 * i));
      add(&byte, 1);
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace formats
