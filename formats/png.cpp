/*
 * Writes pixel arrays and two-bit bitmaps as PNG files. The public functions turn their pixels
 * into plain rows of bytes, which all end up in writeFile, the one place that calls libpng and
 * frees its structures. A file that cannot be opened or encoded is reported as false.
 */
#include "formats/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace formats {

namespace {

// Closes the file on every return from writeFile. unique_ptr does not call it for a null pointer,
// so a failed fopen needs no extra care.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Writes rows of rowBytes bytes each (packed as the colour type and bit depth say) with libpng,
// compressed. False when the file cannot be written.
bool writeFile(const std::filesystem::path& path, int width, int height, int bitDepth,
               int colourType, const std::vector<png_color>& palette,
               const std::vector<std::uint8_t>& pixels, std::size_t rowBytes) {
  // Tested before fopen, so that a bad size does not empty a file that already exists.
  if (width <= 0 || height <= 0) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng reports its errors by a long jump back here; nothing below owns anything that a
  // jump would leak (the file and the rows are held outside).
  std::vector<png_const_bytep> rows(static_cast<std::size_t>(height));
  // setjmp gives 0 on the first pass and a non-zero value when libpng jumps back. It must stand
  // before the calls below, since an error in them needs a place to return to.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  // The rows point into pixels without copying, so pixels must hold height * rowBytes bytes and
  // stay unchanged until the write is done.
  for (int y = 0; y < height; ++y) rows[std::size_t(y)] = pixels.data() + std::size_t(y) * rowBytes;
  png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes may still be in the stream's buffer, so a full disk can show up only here;
  // FileCloser drops the result of fclose.
  return std::fflush(file.get()) == 0;
}

// Works because the pixel structs hold nothing but byte channels in file order; the size check
// stops a type with padding or wider channels.
template <typename Pixel>
std::vector<std::uint8_t> pixelBytes(const std::vector<Pixel>& pixels) {
  static_assert(sizeof(Pixel) == 3 || sizeof(Pixel) == 4, "bytes of the colour channels only");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels.data());
  return {bytes, bytes + sizeof(Pixel) * pixels.size()};
}

}  // namespace

bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgb>& rgb) {
  // With fewer pixels the row pointers would run past the array; extra ones are ignored.
  if (rgb.size() < std::size_t(width) * std::size_t(height)) return false;
  return writeFile(path, width, height, 8, PNG_COLOR_TYPE_RGB, {}, pixelBytes(rgb),
                   3 * std::size_t(width));
}

bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgba>& rgba) {
  if (rgba.size() < std::size_t(width) * std::size_t(height)) return false;
  return writeFile(path, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, {}, pixelBytes(rgba),
                   4 * std::size_t(width));
}

bool writeBitmapPng(const std::filesystem::path& path, const Bitmap& bitmap, int scaleX, int scaleY,
                    const std::array<Rgb, 4>& palette) {
  const int w = bitmap.width * scaleX, h = bitmap.height * scaleY;
  std::vector<Rgb> rgb(std::size_t(w) * h);
  // The integer division repeats source pixels: at scaleX 5, output columns 0 to 4 read source
  // column 0.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgb[std::size_t(y) * w + x] = palette[bitmap.at(x / scaleX, y / scaleY) & 3];
  return writePng(path, w, h, rgb);
}

bool writeBitmapPngIndexed(const std::filesystem::path& path, const Bitmap& bitmap,
                           const std::array<Rgb, 4>& palette) {
  // Each PNG row starts on a whole byte, so the width is rounded up: 5 pixels take 2 bytes.
  const std::size_t rowBytes = (std::size_t(bitmap.width) + 3) / 4;
  // The bytes must start at zero because the pixels are ORed in, the leftmost in the top two bits.
  std::vector<std::uint8_t> packed(rowBytes * std::size_t(bitmap.height), 0);
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x)
      packed[std::size_t(y) * rowBytes + std::size_t(x) / 4] |=
          std::uint8_t((bitmap.at(x, y) & 3) << (6 - 2 * (x % 4)));
  std::vector<png_color> plte;
  for (const Rgb& c : palette) plte.push_back({c.r, c.g, c.b});
  return writeFile(path, bitmap.width, bitmap.height, 2, PNG_COLOR_TYPE_PALETTE, plte, packed,
                   rowBytes);
}

}  // namespace formats
