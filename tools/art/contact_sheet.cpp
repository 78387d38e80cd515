#include "tools/art/contact_sheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "formats/bitmap.h"
#include "formats/png.h"
#include "gfx/image_store.h"
#include "tools/art/data_files.h"

namespace art {

namespace {

using formats::Bitmap;
using formats::Rgb;

constexpr int scaleX = 5, scaleY = 6;  // 4:3
constexpr Rgb gap{96, 96, 104};

using Bytes = std::vector<std::uint8_t>;

bool readWhole(const std::filesystem::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

Bitmap recordPicture(const Bytes& file, const RecordLayout& r) {
  if (int(file.size()) < r.offset + 4 + r.rows * r.widthBytes)
    return Bitmap(r.widthBytes * 4, r.rows);
  return formats::unpackBlock(file.data() + r.offset + 4, r.rows, r.widthBytes);
}

// Pictures side by side in rows no wider than a screen, on a grey ground, at 4:3.
void writeSheet(const std::filesystem::path& path, const std::vector<Bitmap>& pictures) {
  constexpr int margin = 4, maxWidth = 336;
  struct Placed {
    int x, y;
    const Bitmap* b;
  };
  std::vector<Placed> placed;
  int x = margin, y = margin, rowHeight = 0, width = 0;
  for (const auto& p : pictures) {
    if (x > margin && x + p.width + margin > maxWidth)
      x = margin, y += rowHeight + margin, rowHeight = 0;
    placed.push_back({x, y, &p});
    x += p.width + margin;
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, p.height);
  }
  const int height = y + rowHeight + margin;
  std::vector<Rgb> rgb(std::size_t(width * scaleX) * height * scaleY, gap);
  for (const auto& pl : placed)
    for (int py = 0; py < pl.b->height; ++py)
      for (int px = 0; px < pl.b->width; ++px) {
        const Rgb c = formats::gamePalette[pl.b->at(px, py)];
        for (int sy = 0; sy < scaleY; ++sy)
          for (int sx = 0; sx < scaleX; ++sx)
            rgb[std::size_t((pl.y + py) * scaleY + sy) * width * scaleX + (pl.x + px) * scaleX +
                sx] = c;
      }
  formats::writePng(path, width * scaleX, height * scaleY, rgb);
}

Bitmap fontSheet(const Bytes& font, std::uint8_t fg, std::uint8_t bg) {
  Bitmap b(16 * 10, 4 * 10, bg);
  for (int g = 0; g < 64 && g * 8 + 8 <= int(font.size()); ++g)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        b.set((g % 16) * 10 + 1 + x, (g / 16) * 10 + 1 + y,
              (font[g * 8 + y] & (0x80 >> x)) ? fg : bg);
  return b;
}

class Scenes {
 public:
  explicit Scenes(const std::map<std::string, Bytes>& files) : files_(files) {}

  // The set with a team, laid as the game lays it.
  Bitmap studio(int team) const {
    Bitmap s(320, 200);
    for (int i = 0; i < 15; ++i) put(s, "setpats", 0, 4 + 8 * i, 0);
    for (int i = 0; i < 20; ++i) put(s, "setpats", 1, 118 + 2 * i, 0);
    for (int x = 0; x < 320; ++x)
      s.set(x, 1, 3), s.set(x, 4, 2), s.set(x, 117, 0), s.set(x, 158, 3);
    put(s, "setpats", 2, 102, 17);
    put(s, "setpats", 3, 146, 25);
    const int pieces0[][3] = {{5, 18, 26}, {6, 60, 59}, {7, 64, 70}, {8, 84, 2}};
    const int pieces1[][3] = {{9, 26, 2}, {10, 32, 62}, {11, 74, 65}, {12, 34, 33}, {8, 84, 2}};
    if (team == 0) {
      for (const auto& p : pieces0) put(s, "setpats", p[0], p[1], p[2]);
      for (auto [name, place] : {std::pair{"m4pats", 1}, {"m5pats", 2}, {"m1pats", 0}})
        put(s, name, 0, 68, 22 + 13 * place);
    } else {
      for (const auto& p : pieces1) put(s, "setpats", p[0], p[1], p[2]);
      for (auto [name, place] : {std::pair{"w4pats", 0}, {"w5pats", 1}, {"w1pats", 2}})
        put(s, name, 0, 68, 22 + 13 * place);
    }
    return s;
  }

  // The drawing view with team 0's "m5pats" or team 1's contestant at the easel.
  Bitmap drawingView(int team) const {
    Bitmap s(320, 200);
    put(s, "dview", 0, 0, 0);
    const int easel = 7, small = 11, seatedLeft = 12, seatedRight = 13;
    if (team == 0) {
      put(s, "couches", 0, 66, 8);
      put(s, "w1pats", seatedRight, 86, 62);
      put(s, "m5pats", easel, 32, 20);
      put(s, "m4pats", small, 100, 30);
      put(s, "m1pats", small, 100, 42);
    } else {
      put(s, "couches", 1, 66, 59);
      put(s, "m1pats", seatedLeft, 86, 4);
      put(s, "w1pats", easel, 34, 20);
      put(s, "w4pats", small, 100, 30);
      put(s, "w5pats", small, 100, 42);
    }
    return s;
  }

 private:
  void put(Bitmap& s, const std::string& file, std::size_t record, int row, int column) const {
    const auto it = files_.find(file);
    const DataFileLayout* layout = findLayout(file);
    if (it == files_.end() || !layout || record >= layout->records.size()) return;
    s.paste(recordPicture(it->second, layout->records[record]), column * 4, row);
  }

  const std::map<std::string, Bytes>& files_;
};

}  // namespace

void writeContactSheet(const std::filesystem::path& dataDir, const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  std::map<std::string, Bytes> files;
  for (const auto& layout : dataFileLayouts()) {
    Bytes bytes;
    if (!readWhole(dataDir / layout.name, bytes)) {
      std::printf("missing   %s\n", layout.name.c_str());
      continue;
    }
    const auto png = outDir / (layout.name + ".png");
    switch (layout.kind) {
      case FileKind::Font:
        writeSheet(png, {fontSheet(bytes, 3, 0), fontSheet(bytes, 0, 3), fontSheet(bytes, 3, 2)});
        break;
      case FileKind::Pcx: {
        std::uint8_t image[formats::screenImageBytes] = {};
        decodePcx(bytes.data(), std::min(int(bytes.size()), layout.bytes), image);
        formats::writeBitmapPng(png, formats::fromScreenImage(image), scaleX, scaleY);
        break;
      }
      case FileKind::Records: {
        std::vector<Bitmap> pictures;
        for (const auto& r : layout.records) pictures.push_back(recordPicture(bytes, r));
        writeSheet(png, pictures);
        break;
      }
      case FileKind::ChampionList:
        continue;
    }
    std::printf("wrote     %s\n", png.string().c_str());
    files[layout.name] = std::move(bytes);
  }
  const Scenes scenes(files);
  for (int team = 0; team < 2; ++team) {
    const std::string t = std::to_string(team);
    formats::writeBitmapPng(outDir / ("scene-studio-team" + t + ".png"), scenes.studio(team),
                            scaleX, scaleY);
    formats::writeBitmapPng(outDir / ("scene-drawing-team" + t + ".png"), scenes.drawingView(team),
                            scaleX, scaleY);
  }
  std::printf("wrote     the studio and drawing-view scenes in %s\n", outDir.string().c_str());
}

}  // namespace art
