#include "formats/png.h"

#include <fstream>
#include <string>

namespace formats {

namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  putBigEndian(out, std::uint32_t(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  putBigEndian(out, crc32(body.data(), body.size()));
}

// A zlib stream of stored blocks.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z{0x78, 0x01};
  std::size_t pos = 0;
  do {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.insert(z.end(),
             {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  putBigEndian(z, b << 16 | a);
  return z;
}

bool writeFile(const std::filesystem::path& path, int width, int height, std::uint8_t bitDepth,
               std::uint8_t colourType, const std::vector<std::uint8_t>& palette,
               const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putBigEndian(header, std::uint32_t(width));
  putBigEndian(header, std::uint32_t(height));
  header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
  putChunk(png, "IHDR", header);
  if (!palette.empty()) putChunk(png, "PLTE", palette);
  putChunk(png, "IDAT", storedZlib(raw));
  putChunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  return bool(file);
}

// Rows of whole pixels, each behind its filter byte (none).
template <typename Pixel>
std::vector<std::uint8_t> unfilteredRows(int width, int height, const std::vector<Pixel>& pixels) {
  static_assert(sizeof(Pixel) == 3 || sizeof(Pixel) == 4, "bytes of the colour channels only");
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(height) * (1 + sizeof(Pixel) * width));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto* row = reinterpret_cast<const std::uint8_t*>(&pixels[std::size_t(y) * width]);
    raw.insert(raw.end(), row, row + sizeof(Pixel) * width);
  }
  return raw;
}

}  // namespace

bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgb>& rgb) {
  return writeFile(path, width, height, 8, 2, {}, unfilteredRows(width, height, rgb));
}

bool writePng(const std::filesystem::path& path, int width, int height,
              const std::vector<Rgba>& rgba) {
  return writeFile(path, width, height, 8, 6, {}, unfilteredRows(width, height, rgba));
}

bool writeBitmapPng(const std::filesystem::path& path, const Bitmap& bitmap, int scaleX, int scaleY,
                    const std::array<Rgb, 4>& palette) {
  const int w = bitmap.width * scaleX, h = bitmap.height * scaleY;
  std::vector<Rgb> rgb(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rgb[std::size_t(y) * w + x] = palette[bitmap.at(x / scaleX, y / scaleY) & 3];
  return writePng(path, w, h, rgb);
}

bool writeBitmapPngIndexed(const std::filesystem::path& path, const Bitmap& bitmap,
                           const std::array<Rgb, 4>& palette) {
  std::vector<std::uint8_t> raw;
  const int rowBytes = (bitmap.width + 3) / 4;
  raw.reserve(std::size_t(bitmap.height) * (1 + rowBytes));
  for (int y = 0; y < bitmap.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < bitmap.width; x += 4) {
      std::uint8_t byte = 0;
      for (int i = 0; i < 4; ++i)
        byte |= std::uint8_t((x + i < bitmap.width ? bitmap.at(x + i, y) & 3 : 0) << (6 - 2 * i));
      raw.push_back(byte);
    }
  }
  std::vector<std::uint8_t> plte;
  for (const Rgb& c : palette) plte.insert(plte.end(), {c.r, c.g, c.b});
  return writeFile(path, bitmap.width, bitmap.height, 2, 3, plte, raw);
}

}  // namespace formats
