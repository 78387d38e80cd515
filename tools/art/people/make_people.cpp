// Writes the ten figure files and "openpats" from the people's descriptions:
//   make-people SOURCE_DIR OUTPUT_DIR [--sheets PNG_DIR]
// With --sheets it also writes each person's pictures to a PNG at 4:3 for review.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "formats/png.h"
#include "tools/art/people/figure_files.h"

namespace {

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<formats::Bitmap> pictures(const std::vector<std::uint8_t>& file) {
  std::vector<formats::Bitmap> out;
  for (std::size_t at = 0; at + 4 <= file.size();) {
    const int rows = file[at], width = file[at + 1];
    out.push_back(formats::unpackBlock(&file[at + 4], rows, width));
    at += 4 + std::size_t(rows) * width;
  }
  return out;
}

// Pictures laid out in rows on black, each framed in cyan.
formats::Bitmap sheet(const std::vector<std::vector<formats::Bitmap>>& lines) {
  int w = 0, h = 4;
  for (const auto& line : lines) {
    int lw = 4, lh = 0;
    for (const auto& b : line) lw += b.width + 4, lh = std::max(lh, b.height);
    w = std::max(w, lw), h += lh + 6;
  }
  formats::Bitmap out(w, h, 0);
  int y = 4;
  for (const auto& line : lines) {
    int x = 4, lh = 0;
    for (const auto& b : line) {
      for (int i = -1; i <= b.width; ++i) out.set(x + i, y - 1, 1), out.set(x + i, y + b.height, 1);
      for (int j = y - 1; j <= y + b.height; ++j) out.set(x - 1, j, 1), out.set(x + b.width, j, 1);
      out.paste(b, x, y);
      x += b.width + 4, lh = std::max(lh, b.height);
    }
    y += lh + 6;
  }
  return out;
}

// A person's pictures: the standing figure and every pose over it; the easel figure alone and
// with each drawing frame put over it where the game puts it; the small and seated figures.
formats::Bitmap personSheet(const people::Person& person, const std::vector<std::uint8_t>& file) {
  const auto pics = pictures(file);
  std::vector<formats::Bitmap> front{pics[0]}, side{pics[7]};
  for (int k = 1; k <= 6; ++k) {
    formats::Bitmap posed = pics[0];
    posed.paste(pics[k], 0, 0);
    front.push_back(posed);
  }
  const int top = people::easelTopRow(person);
  for (int k = 8; k <= 10; ++k) {
    formats::Bitmap drawn(36, 76);
    drawn.paste(pics[7], 0, top - 32);
    drawn.paste(pics[k], 4, 0);
    side.push_back(drawn);
  }
  for (std::size_t k = 11; k < pics.size(); ++k) side.push_back(pics[k]);
  return sheet({front, side});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--sheets")) {
    std::fprintf(stderr, "usage: make-people SOURCE_DIR OUTPUT_DIR [--sheets PNG_DIR]\n");
    return 2;
  }
  try {
    const std::filesystem::path src = argv[1], out = argv[2];
    const people::Cast cast = people::readCast(src);
    std::vector<people::Person> everyone = cast.contestants;
    everyone.insert(everyone.end(), cast.partners.begin(), cast.partners.end());
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (const auto& person : everyone)
      files.emplace_back(person.name, people::figureFile(person, cast.art));
    files.emplace_back("openpats", people::openingFile(cast.contestants, cast.art));
    std::filesystem::create_directories(out);
    for (const auto& [name, bytes] : files) writeFile(out / name, bytes);
    if (argc == 5) {
      const std::filesystem::path sheets = argv[4];
      std::filesystem::create_directories(sheets);
      for (std::size_t i = 0; i < everyone.size(); ++i)
        formats::writeBitmapPng(sheets / (everyone[i].name + ".png"),
                                personSheet(everyone[i], files[i].second), 4, 5);
      formats::writeBitmapPng(sheets / "openpats.png", sheet({pictures(files.back().second)}), 4,
                              5);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_people: %s\n", e.what());
    return 1;
  }
  return 0;
}
