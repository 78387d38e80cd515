/*
 * Gives the fixed data files static byte arrays, which are all zero until something is loaded into
 * them.
 */
#include "state/file_buffers.h"

std::uint8_t stagingBuffer[stagingBytes];
std::uint8_t sketchPadBuffer[sketchPadFileBytes];
std::uint8_t studioBackgroundBuffer[studioBackgroundBytes];
std::uint8_t couchBuffer[couchBytes];
std::uint8_t bannerBuffer[bannerBytes];
std::uint8_t scoreBoxBuffer[scoreBoxBytes];
std::uint8_t championListBuffer[championListBytes];
