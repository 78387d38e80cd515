// The decoder of online play's messages, as the server and every game read what a peer sent:
// it never reads past the bytes or allocates without bound, and what it reads, written again,
// reads back the same.

#include <cstdlib>

#include "harness.h"
#include "online/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const online::Decoded decoded = online::decode(data, size);
  if (!decoded.error.empty()) return 0;
  const auto again = online::encode(decoded.message);
  const online::Decoded back = online::decode(again.data(), again.size());
  if (!back.error.empty() || !(back.message == decoded.message)) std::abort();
  return 0;
}
