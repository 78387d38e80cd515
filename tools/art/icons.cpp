#include "tools/art/icons.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tools/art/pictures.h"

namespace art {

namespace {

// A pixel of a 320x200 screen shown at 4:3 is this much taller than wide.
constexpr double pixelAspect = 1.2;
constexpr int samplesAcross = 8;  // per icon pixel and axis: a box filter

// Which pixels stay visible: all but the black ground reached from the edges, which keeps a
// one-pixel rim where it touches the picture so the icon stands out on light and dark desktops.
std::vector<bool> visiblePixels(const formats::Bitmap& b) {
  const int w = b.width, h = b.height;
  std::vector<bool> ground(std::size_t(w) * h, false);
  std::vector<int> todo;
  // Marking a pixel as it is queued lets it enter the list at most once, so the fill ends. Black
  // that the picture encloses is not reached and stays visible.
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const std::size_t i = std::size_t(y) * w + x;
    if (ground[i] || b.at(x, y) != 0) return;
    ground[i] = true;
    todo.push_back(int(i));
  };
  for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
  for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const int x = i % w, y = i / w;
    // The fill moves to the four direct neighbours only, so it does not leak through a diagonal
    // step in an outline.
    reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
  }
  std::vector<bool> visible(ground.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A pixel shows if it or any of its eight neighbours is not ground, which also takes in
      // diagonal contact.
      bool rim = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && !ground[std::size_t(ny) * w + nx])
            rim = true;
        }
      visible[std::size_t(y) * w + x] = rim;
    }
  return visible;
}

struct Bounds {
  int left, right, top, bottom;
};

Bounds visibleBounds(const formats::Bitmap& picture, const std::vector<bool>& visible) {
  Bounds b{picture.width, -1, picture.height, -1};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (visible[std::size_t(y) * picture.width + x]) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  if (b.right < 0) throw std::runtime_error("the icon's picture is empty");
  return b;
}

}  // namespace

std::vector<formats::Rgba> iconImage(const formats::Bitmap& picture, int size) {
  const std::vector<bool> visible = visiblePixels(picture);
  const auto [left, right, top, bottom] = visibleBounds(picture, visible);
  const double width = right - left + 1, height = (bottom - top + 1) * pixelAspect;
  const double scale = std::min(size / width, size / height);  // icon pixels a screen pixel
  const double offsetX = (size - width * scale) / 2, offsetY = (size - height * scale) / 2;

  std::vector<formats::Rgba> icon(std::size_t(size) * size);
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      double r = 0, g = 0, b = 0, a = 0;  // premultiplied sums
      for (int sy = 0; sy < samplesAcross; ++sy)
        for (int sx = 0; sx < samplesAcross; ++sx) {
          const double ix = ox + (sx + 0.5) / samplesAcross, iy = oy + (sy + 0.5) / samplesAcross;
          const int x = left + int((ix - offsetX) / scale);
          const int y = top + int((iy - offsetY) / scale / pixelAspect);
          if (ix < offsetX || iy < offsetY || x > right || y > bottom) continue;
          if (!visible[std::size_t(y) * picture.width + x]) continue;
          const formats::Rgb c = formats::gamePalette[picture.at(x, y) & 3];
          r += c.r, g += c.g, b += c.b, a += 1;
        }
      if (a == 0) continue;
      const double n = samplesAcross * samplesAcross;
      icon[std::size_t(oy) * size + ox] = {std::uint8_t(r / a + 0.5), std::uint8_t(g / a + 0.5),
                                           std::uint8_t(b / a + 0.5),
                                           std::uint8_t(a / n * 255 + 0.5)};
    }
  return icon;
}

namespace {

void writeIcon(const std::filesystem::path& file, int size,
               const std::vector<formats::Rgba>& icon) {
  if (!formats::writePng(file, size, size, icon))
    throw std::runtime_error("cannot write " + file.string());
}

// The picture's visible part, its tall pixels at their 4:3 shape, in a box of inner x inner
// pixels in the middle of a size x size square of black, each pixel the nearest one of the
// picture: the game's own four colours, sharp as on its screen, and a small file.
formats::Bitmap squareIcon(const formats::Bitmap& picture, int size, int inner) {
  const std::vector<bool> visible = visiblePixels(picture);
  const auto [left, right, top, bottom] = visibleBounds(picture, visible);
  const double width = right - left + 1, height = (bottom - top + 1) * pixelAspect;
  const double scale = std::min(inner / width, inner / height);
  const double offsetX = (size - width * scale) / 2, offsetY = (size - height * scale) / 2;
  formats::Bitmap icon(size, size);
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      const double ix = ox + 0.5 - offsetX, iy = oy + 0.5 - offsetY;
      if (ix < 0 || iy < 0) continue;
      const int x = left + int(ix / scale), y = top + int(iy / scale / pixelAspect);
      if (x > right || y > bottom || !visible[std::size_t(y) * picture.width + x]) continue;
      icon.set(ox, oy, picture.at(x, y));
    }
  return icon;
}

void writeSquareIcon(const std::filesystem::path& file, const formats::Bitmap& icon) {
  if (!formats::writeBitmapPngIndexed(file, icon))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void writePageIcons(const std::filesystem::path& outDir) {
  const formats::Bitmap picture = drawIcon();
  std::filesystem::create_directories(outDir);
  const int size = pageIconSize;
  writeSquareIcon(outDir / "icon-512.png", squareIcon(picture, size, size * 15 / 16));
  // The safe circle's diameter is 80 % of the side; a box of 56 % fits inside it.
  writeSquareIcon(outDir / "icon-maskable-512.png", squareIcon(picture, size, size * 56 / 100));
}

void writeIcons(const std::filesystem::path& outDir) {
  const formats::Bitmap picture = drawIcon();
  for (int size : iconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = outDir / name / "apps";
    std::filesystem::create_directories(folder);
    writeIcon(folder / "scribblot.png", size, iconImage(picture, size));
  }
}

}  // namespace art
