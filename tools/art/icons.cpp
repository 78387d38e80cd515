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
    reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
  }
  std::vector<bool> visible(ground.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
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

}  // namespace

std::vector<formats::Rgba> iconImage(const formats::Bitmap& picture, int size) {
  const std::vector<bool> visible = visiblePixels(picture);
  int left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (visible[std::size_t(y) * picture.width + x]) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) throw std::runtime_error("the icon's picture is empty");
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

}  // namespace

void writePageIcons(const std::filesystem::path& outDir) {
  const formats::Bitmap picture = drawIcon();
  std::filesystem::create_directories(outDir);
  const int size = pageIconSize;
  writeIcon(outDir / "icon-512.png", size, iconImage(picture, size));
  // The safe circle's diameter is 80 % of the side; a box of 56 % fits inside it.
  const int inner = size * 56 / 100, at = (size - inner) / 2;
  const std::vector<formats::Rgba> small = iconImage(picture, inner);
  std::vector<formats::Rgba> maskable(std::size_t(size) * size, {0, 0, 0, 255});
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      const formats::Rgba c = small[std::size_t(y) * inner + x];
      formats::Rgba& out = maskable[std::size_t(y + at) * size + x + at];
      // Over black: the colour weighed by its cover.
      out = {std::uint8_t(c.r * c.a / 255), std::uint8_t(c.g * c.a / 255),
             std::uint8_t(c.b * c.a / 255), 255};
    }
  writeIcon(outDir / "icon-maskable-512.png", size, maskable);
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
