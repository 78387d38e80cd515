/*
 * Unpacks the PCX picture held in the file buffers onto the store screen.
 */
#include "gfx/image_store.h"

#include "gfx/screen.h"
#include "state/file_buffers.h"

void decodeSketchScreen() {
  rules::decodePcx(fileBuffers.sketchPadBuffer, sketchPadFileBytes, StoreScreen);
}
