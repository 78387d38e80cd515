#include "tools/art/pcx_writer.h"

#include <stdexcept>

#include "formats/png.h"

namespace art {

std::vector<std::uint8_t> encodePcx(const formats::Bitmap& screen) {
  if (screen.width != 320 || screen.height != 200)
    throw std::invalid_argument("the game's PCX pictures are 320x200");
  // The game ignores the header's palette (its own is fixed); other readers show the picture
  // in the right colours.
  rules::PcxPalette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = {formats::gamePalette[i].r, formats::gamePalette[i].g, formats::gamePalette[i].b};
  return rules::encodePcx(formats::screenImage(screen).data(), palette);
}

}  // namespace art
