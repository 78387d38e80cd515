/*
 * Draws the pictures, encodes them and puts them on disk. For the game's data, each drawing
 * becomes either a PCX image or a run of picture records, has its size checked against the layout
 * of its name, and is then written through a temporary file. A second path renders the same
 * drawings to PNG for viewing and skips the size check. The player's champion list is kept apart
 * from both, because it must survive a rerun.
 */
#include "tools/art/write_data.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "formats/png.h"
#include "tools/art/data_files.h"
#include "tools/art/pcx_writer.h"
#include "tools/art/pictures.h"

namespace art {

namespace {

// A written file must match its layout; a drawing of the wrong size is a fault of the tool.
void checkSize(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  const DataFileLayout* layout = findLayout(name);
  // A name without a layout is a mistake in the tool's own tables, hence logic_error; a wrong size
  // comes from a drawing and gives runtime_error.
  if (!layout) throw std::logic_error("no layout for " + name);
  // PCX size varies with how well the picture packs, so its layout gives an upper limit; other
  // kinds must match to the byte.
  const bool fits = layout->kind == FileKind::Pcx ? int(bytes.size()) <= layout->bytes
                                                  : int(bytes.size()) == layout->bytes;
  if (!fits)
    throw std::runtime_error(name + " is " + std::to_string(bytes.size()) + " bytes, wants " +
                             (layout->kind == FileKind::Pcx ? "at most " : "") +
                             std::to_string(layout->bytes));
}

}  // namespace

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // The temporary sits beside the target, so the rename stays within one directory and a failed
  // write leaves the old file in place.
  const auto temporary = path.string() + ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  std::filesystem::rename(temporary, path);
}

std::vector<std::uint8_t> recordFile(const std::vector<formats::Bitmap>& pictures) {
  std::vector<std::uint8_t> out;
  for (const auto& p : pictures) {
    // Records are joined with no count or separator, so their order in the vector is their order
    // in the file.
    const auto record = formats::pictureRecord(p);
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}

std::vector<std::uint8_t> emptyChampionList() {
  std::vector<std::uint8_t> list(256, 0);
  list[1] = 12;
  return list;
}

void writeArtFiles(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  const FontBytes font = loadFont(assetsDir / "font.txt");
  // Everything is drawn and encoded before the first write, so an exception while drawing leaves
  // the data files untouched.
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files{
      {"smascii", std::vector<std::uint8_t>(font.begin(), font.end())},
      {"logo.pcx", encodePcx(drawLogo(font))},
      {"skpats", encodePcx(drawSketchPad())},
      {"setpats", recordFile(drawStudioSet(font))},
      {"couches", recordFile(drawCouches())},
      {"dview", recordFile({drawDrawingView()})},
      {"champban", recordFile({drawChampionBanner(font)})},
      {"sbox", recordFile(drawScoreBoxes())},
  };
  for (const auto& [name, bytes] : files) {
    checkSize(name, bytes);
    writeFile(dataDir / name, bytes);
  }
}

void writeDrawings(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  const FontBytes font = loadFont(assetsDir / "font.txt");
  const auto screen = [&](const char* name, const formats::Bitmap& b) {
    formats::writeBitmapPng(outDir / (std::string(name) + ".png"), b, 5, 6);
    // Only full screens are also encoded as PCX; a 320 x 8 wall piece, for example, gets just its
    // PNG.
    if (b.width == 320 && b.height == 200) {
      const auto pcx = encodePcx(b);
      writeFile(outDir / (std::string(name) + ".pcx"), pcx);
      std::printf("%s: %zu bytes of PCX\n", name, pcx.size());
    }
  };
  screen("logo", drawLogo(font));
  screen("skpats", drawSketchPad());
  screen("dview", drawDrawingView());
  screen("champban", drawChampionBanner(font));
  const auto set = drawStudioSet(font);
  for (std::size_t i = 0; i < set.size(); ++i)
    screen(("setpats-" + std::to_string(i)).c_str(), set[i]);
  const auto couches = drawCouches();
  for (std::size_t i = 0; i < couches.size(); ++i)
    screen(("couch-" + std::to_string(i)).c_str(), couches[i]);
  const auto boxes = drawScoreBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i)
    screen(("sbox-" + std::to_string(i)).c_str(), boxes[i]);
}

void writePlayerState(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  const auto path = dataDir / "chmlist";
  // writeFile replaces an existing target, so this test is what preserves a player's list.
  if (!std::filesystem::exists(path)) writeFile(path, emptyChampionList());
}

}  // namespace art
