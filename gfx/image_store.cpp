#include "gfx/image_store.h"

#include "gfx/screen.h"
#include "state/file_buffers.h"

std::uint8_t imageStore[imageStoreBytes];

void decodeSketchScreen() {
  decodePcx(sketchPadBuffer, sketchPadFileBytes, StoreScreen);
}
