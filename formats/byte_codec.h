#pragma once
// Reading and writing the little-endian, varint-counted layouts of our binary files and
// messages. A reader trusts nothing: each read fails once the bytes are found short or wrong, and
// the first failure's message stays.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formats {

class ByteWriter {
 public:
  void bytes(const void* data, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + count);
  }
  void fixed(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
  }
  // Seven bits a byte, lowest first; the top bit says that more follow.
  void varint(std::uint64_t value) {
    while (value >= 0x80) {
      out.push_back(std::uint8_t(value | 0x80));
      value >>= 7;
    }
    out.push_back(std::uint8_t(value));
  }
  void text(const std::string& s) {
    fixed(s.size(), 1);
    bytes(s.data(), s.size());
  }
  std::vector<std::uint8_t> out;
};

class ByteReader {
 public:
  // what: the thing read, for the message of a short one ("file", "message").
  ByteReader(const std::uint8_t* bytes, std::size_t size, const char* what)
      : p_(bytes), size_(size), what_(what) {}
  bool ok() const { return error.empty(); }
  void fail(const std::string& why) {
    if (ok()) error = why;
  }
  const std::uint8_t* take(std::size_t count) {
    if (!ok() || count > size_ - at_) {
      fail(std::string("the ") + what_ + " ends too soon");
      return nullptr;
    }
    const std::uint8_t* p = p_ + at_;
    at_ += count;
    return p;
  }
  std::uint64_t fixed(int size) {
    const std::uint8_t* p = take(std::size_t(size));
    std::uint64_t value = 0;
    for (int i = 0; p && i < size; ++i) value |= std::uint64_t(p[i]) << (8 * i);
    return value;
  }
  std::uint64_t varint() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t* p = take(1);
      if (!p) return 0;
      value |= std::uint64_t(*p & 0x7F) << shift;
      if (!(*p & 0x80)) return value;
    }
    fail("a number is too long");
    return 0;
  }
  // A count that may be at most `limit`.
  std::size_t count(std::size_t limit, const char* what) {
    const std::uint64_t n = varint();
    if (n > limit) fail(std::string("too many ") + what);
    return ok() ? std::size_t(n) : 0;
  }
  std::string text() {
    const std::size_t length = std::size_t(fixed(1));
    const std::uint8_t* p = take(length);
    return p ? std::string(reinterpret_cast<const char*>(p), length) : std::string();
  }
  std::size_t at() const { return at_; }

  std::string error;

 private:
  const std::uint8_t* p_;
  std::size_t size_;
  std::size_t at_ = 0;
  const char* what_;
};

}  // namespace formats
