/*
 * Turns the game's data files into enlarged PNG pictures for viewing. The layout table drives the
 * first pass: each file is read whole, decoded according to its kind and written as a sheet or a
 * single screen, and its raw bytes are kept in a map by name. The second pass composes scenes from
 * that map, so it must come after the files are loaded. A file that cannot be read is reported and
 * passed over, and the scenes are still made without it.
 */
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
#include "rules/pcx.h"
#include "rules/studio_scenes.h"
#include "tools/art/data_files.h"

namespace art {

namespace {

using formats::Bitmap;
using formats::Rgb;

// A 320 by 200 screen becomes 1600 by 1200.
constexpr int scaleX = 5, scaleY = 6;  // 4:3
constexpr Rgb gap{96, 96, 104};

using Bytes = std::vector<std::uint8_t>;

// False means the file could not be opened; an empty file gives true and no bytes.
bool readWhole(const std::filesystem::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

Bitmap recordPicture(const Bytes& file, const RecordLayout& r) {
  // The 4 skipped bytes are the record's header, and each picture byte holds four pixels. A record
  // of 78 rows by 10 bytes needs 784 bytes from its offset and is 40 pixels wide. If the file ends
  // too early, a blank picture of the same size takes its place on the sheet.
  if (int(file.size()) < r.offset + 4 + r.rows * r.widthBytes)
    return Bitmap(r.widthBytes * 4, r.rows);
  return formats::unpackBlock(file.data() + r.offset + 4, r.rows, r.widthBytes);
}

// Pictures side by side in rows no wider than a screen, on a grey ground, at 4:3.
void writeSheet(const std::filesystem::path& path, const std::vector<Bitmap>& pictures) {
  constexpr int margin = 4, maxWidth = 336;
  struct Placed {
    int x, y;
    // Points into the caller's vector, which outlives this list.
    const Bitmap* b;
  };
  std::vector<Placed> placed;
  int x = margin, y = margin, rowHeight = 0, width = 0;
  for (const auto& p : pictures) {
    // The first test keeps a picture too wide for the sheet from starting another row when it
    // already stands at the left margin. Pictures 40 pixels wide advance x by 44, so seven fit in
    // a row.
    if (x > margin && x + p.width + margin > maxWidth)
      x = margin, y += rowHeight + margin, rowHeight = 0;
    placed.push_back({x, y, &p});
    x += p.width + margin;
    // x already includes the margin after the picture, so the widest row gives the full sheet
    // width.
    width = std::max(width, x);
    rowHeight = std::max(rowHeight, p.height);
  }
  const int height = y + rowHeight + margin;
  std::vector<Rgb> rgb(std::size_t(width * scaleX) * height * scaleY, gap);
  for (const auto& pl : placed)
    for (int py = 0; py < pl.b->height; ++py)
      for (int px = 0; px < pl.b->width; ++px) {
        const Rgb c = formats::gamePalette[pl.b->at(px, py)];
        // Each source pixel is repeated as a block 5 wide and 6 tall; the index is the output row
        // times the output width, plus the column.
        for (int sy = 0; sy < scaleY; ++sy)
          for (int sx = 0; sx < scaleX; ++sx)
            rgb[std::size_t((pl.y + py) * scaleY + sy) * width * scaleX + (pl.x + px) * scaleX +
                sx] = c;
      }
  formats::writePng(path, width * scaleX, height * scaleY, rgb);
}

// Lays out up to 64 glyphs of 8 bytes, 16 to a row, in cells of 10 by 10 with a one-pixel border.
// Glyph 17 goes to column 1 of row 1, with its corner at (11, 11). The top bit of a byte is the
// leftmost pixel, and a font cut short stops at its last whole glyph.
Bitmap fontSheet(const Bytes& font, std::uint8_t fg, std::uint8_t bg) {
  Bitmap b(16 * 10, 4 * 10, bg);
  for (int g = 0; g < 64 && g * 8 + 8 <= int(font.size()); ++g)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        b.set((g % 16) * 10 + 1 + x, (g / 16) * 10 + 1 + y,
              (font[g * 8 + y] & (0x80 >> x)) ? fg : bg);
  return b;
}

// The scenes as the game composes them, from the rules' list of blocks and lines.
class Scenes {
 public:
  // Keeps a reference, not a copy, so the map must outlive this object.
  explicit Scenes(const std::map<std::string, Bytes>& files) : files_(files) {}

  Bitmap studio(int team) const { return compose(rules::studioSet(team, true)); }
  Bitmap drawingView(int team, int member) const {
    return compose(rules::drawingView(team, member));
  }

 private:
  // A man for team 0 and a woman for team 1, as a first match might have them.
  static const char* fileOf(const rules::SceneStep& step) {
    switch (step.source) {
      case rules::SceneSource::setpats:
        return "setpats";
      case rules::SceneSource::dview:
        return "dview";
      case rules::SceneSource::couches:
        return "couches";
      case rules::SceneSource::figure:
        break;
    }
    // Indexed by the step's person number, so the order here must agree with the rules' numbering.
    constexpr const char* people[6] = {"m1pats", "w1pats", "m4pats", "m5pats", "w4pats", "w5pats"};
    return people[int(step.person)];
  }

  // Runs the steps in order on a black screen, so later blocks cover earlier ones.
  Bitmap compose(const rules::Scene& scene) const {
    Bitmap screen(320, 200, 0);
    for (int i = 0; i < scene.count; ++i) {
      const rules::SceneStep& step = scene.steps[i];
      if (step.kind == rules::SceneStep::line) {
        for (int x = 0; x < 320; ++x) screen.set(x, step.y, std::uint8_t(step.colour));
        continue;
      }
      // A missing or short file leaves its block black.
      const auto it = files_.find(fileOf(step));
      // A step's offset is used as the start of the pixels themselves, while recordPicture adds 4
      // to its offset to pass the header.
      const std::size_t end = step.offset + std::size_t(step.rows) * step.widthBytes;
      if (it == files_.end() || it->second.size() < end) continue;
      screen.paste(
          formats::unpackBlock(it->second.data() + step.offset, step.rows, step.widthBytes),
          step.xByte * 4, step.y);
    }
    return screen;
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
        // The same glyphs in three colour pairs, given as foreground and then background.
        writeSheet(png, {fontSheet(bytes, 3, 0), fontSheet(bytes, 0, 3), fontSheet(bytes, 3, 2)});
        break;
      case FileKind::Pcx: {
        // Starts zeroed, so whatever the decoder does not fill stays colour 0. The input length is
        // capped at the layout's size even if the file is longer.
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
        // Continues the file loop, not just the switch: this file has no picture, so it is neither
        // reported as written nor kept for the scenes.
        continue;
    }
    std::printf("wrote     %s\n", png.string().c_str());
    // The bytes are moved, so this has to follow their last use above.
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
  // Member 10 is outside the 0 to 2 drawn above; this view is saved as the empty one.
  shot("drawing-empty", scenes.drawingView(0, 10));
  std::printf("wrote     the studio and drawing-view scenes in %s\n", outDir.string().c_str());
}

}  // namespace art
