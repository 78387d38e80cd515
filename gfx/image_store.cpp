/*
 * Decodes the sketch pad's PCX picture into the store screen.
 */
#include "gfx/image_store.h"

#include "gfx/screen.h"
#include "state/file_buffers.h"

void decodeSketchScreen() {
  decodePcx(fileBuffers.sketchPadBuffer, sketchPadFileBytes, StoreScreen);
}
