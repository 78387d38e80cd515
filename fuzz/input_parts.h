#pragma once
// A fuzz input that stands for several files: each part is a 32-bit little-endian length and
// that many bytes (cut to what is left). Length 0xFFFFFFFF stands for a file that is missing.
// After the parts, the rest of the input drives the run (keys, choices).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t missingPart = 0xFFFFFFFF;

class InputParts {
 public:
  InputParts(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next file, or nothing when it is missing; an input that ends early gives empty files.
  std::optional<Bytes> file() {
    const std::uint32_t length = word32();
    if (length == missingPart) return std::nullopt;
    const std::size_t n = length < size_ - at_ ? length : size_ - at_;
    Bytes out(data_ + at_, data_ + at_ + n);
    at_ += n;
    return out;
  }
  // The next byte of the control bytes, 0 once they run out.
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool empty() const { return at_ >= size_; }

 private:
  std::uint32_t word32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t(byte()) << (8 * i);
    return value;
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// The bytes of one part, as the seed maker writes it.
inline void appendPart(Bytes& out, const std::optional<Bytes>& file) {
  const std::uint32_t length = file ? std::uint32_t(file->size()) : missingPart;
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(length >> (8 * i)));
  if (file) out.insert(out.end(), file->begin(), file->end());
}

}  // namespace fuzz
