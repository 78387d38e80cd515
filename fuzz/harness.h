#pragma once
// The entry point of every harness: libFuzzer calls it with each input it makes, and the
// replay of the normal build with each input it is given.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
