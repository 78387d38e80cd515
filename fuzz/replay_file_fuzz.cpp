// The replay reader, as `--replay` reads a file that someone sent: it never reads past the
// bytes or allocates without bound, and what it reads, written again, reads back the same.

#include <cstdlib>

#include "formats/replay_format.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const formats::DecodedReplay decoded = formats::decodeReplay(data, size);
  if (!decoded.error.empty()) return 0;
  const auto again = formats::encodeReplay(decoded.replay);
  const formats::DecodedReplay back = formats::decodeReplay(again.data(), again.size());
  if (!back.error.empty() || !(back.replay == decoded.replay)) std::abort();
  return 0;
}
