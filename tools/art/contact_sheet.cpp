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
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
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

// The scenes as the game composes them: the files are put where the game loads them and the
// game's own scene code lays them out in the store screen.
class Scenes {
 public:
  explicit Scenes(const std::map<std::string, Bytes>& files) {
    load(files, "setpats", stagingBuffer, stagingBytes);
    load(files, "dview", studioBackgroundBuffer, studioBackgroundBytes);
    load(files, "couches", couchBuffer, couchBytes);
    std::fill(imageStore, imageStore + imageStoreBytes, 0);
    // A man for team 0 and a woman for team 1, as a first match might have them.
    const std::pair<const char*, std::uint32_t> people[] = {{"m1pats", storeTeam0Contestant},
                                                            {"w1pats", storeTeam1Contestant},
                                                            {"m4pats", storeM4},
                                                            {"m5pats", storeM5},
                                                            {"w4pats", storeW4},
                                                            {"w5pats", storeW5}};
    for (const auto& [name, base] : people)
      load(files, name, imageStore + base,
           name[1] <= '3' ? contestantFigureBytes : partnerFigureBytes);
  }

  Bitmap studio(int team) const {
    matchState.currentTeam = std::uint16_t(team);
    composeStudioSet(0);
    return formats::fromScreenImage(StoreScreen);
  }

  Bitmap drawingView(int team, int member) const {
    matchState.currentTeam = std::uint16_t(team);
    composeDrawingView(member);
    return formats::fromScreenImage(StoreScreen);
  }

 private:
  static void load(const std::map<std::string, Bytes>& files, const std::string& name,
                   std::uint8_t* to, std::size_t bytes) {
    const auto it = files.find(name);
    std::fill(to, to + bytes, 0);
    if (it != files.end()) std::copy_n(it->second.begin(), std::min(bytes, it->second.size()), to);
  }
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
        rules::decodePcx(bytes.data(), std::min(int(bytes.size()), layout.bytes), image);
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
  const auto shot = [&](const std::string& name, const Bitmap& b) {
    formats::writeBitmapPng(outDir / ("scene-" + name + ".png"), b, scaleX, scaleY);
  };
  for (int team = 0; team < 2; ++team) {
    const std::string t = "team" + std::to_string(team);
    shot("studio-" + t, scenes.studio(team));
    for (int member = 0; member < 3; ++member)
      shot("drawing-" + t + "-member" + std::to_string(member), scenes.drawingView(team, member));
  }
  shot("drawing-empty", scenes.drawingView(0, 10));
  std::printf("wrote     the studio and drawing-view scenes in %s\n", outDir.string().c_str());
}

}  // namespace art
