#include "gfx/image_store.h"

#include <utility>

#include "gfx/screen.h"
#include "state/file_buffers.h"

std::uint8_t imageStore[imageStoreBytes];

namespace {

constexpr int pcxHeaderBytes = 128;
constexpr int pcxLineBytes = 80;
constexpr int pcxLines = 200;

// Writes the decoded bytes line by line, the lines alternating between the two banks.
class InterlacedWriter {
 public:
  explicit InterlacedWriter(std::uint8_t* image) : image_(image) {}

  bool complete() const { return line_ >= pcxLines; }

  void put(std::uint8_t value) {
    image_[here_++] = value;
    if (--left_ > 0) return;
    std::swap(here_, other_);
    left_ = pcxLineBytes;
    ++line_;
  }

 private:
  std::uint8_t* image_;
  int here_ = 0;
  int other_ = bank1Offset;
  int left_ = pcxLineBytes;
  int line_ = 0;
};

}  // namespace

void decodePcx(const std::uint8_t* source, int sourceBytes, std::uint8_t* image) {
  InterlacedWriter out(image);
  int i = pcxHeaderBytes;
  while (!out.complete() && i < sourceBytes) {
    const std::uint8_t b = source[i++];
    if (b < 0xC0) {
      out.put(b);
      continue;
    }
    if (i >= sourceBytes) break;  // a run code without its value byte
    const std::uint8_t value = source[i++];
    // A count of 0 stands for 256; a run may go on into the next line.
    const int count = (b & 0x3F) == 0 ? 256 : b & 0x3F;
    for (int n = 0; n < count && !out.complete(); ++n) out.put(value);
  }
  // A source that ends early leaves the rest of the picture black rather than reading on.
  while (!out.complete()) out.put(0);
}

void decodeSketchScreen() {
  decodePcx(sketchPadBuffer, sketchPadFileBytes, StoreScreen);
}
