/*
 * Draws the pictures of each person and joins their records into one byte vector. readCast loads
 * the looks and the shared art, and figureFile and openingFile append records in a fixed order and
 * check the total. No offsets are written here: a picture's place follows from the order and sizes
 * of those before it, so moving or resizing one shifts the rest.
 */
#include "tools/art/people/figure_files.h"

#include <stdexcept>

namespace people {

namespace {

// Pose 0 has no fixed name because it depends on the person; poseName builds it and uses k as an
// unchecked index for the others.
const char* const poseNames[6] = {"", "think", "fidget", "cheer", "half", "groan"};

void append(std::vector<std::uint8_t>& out, const formats::Bitmap& picture) {
  const auto record = formats::pictureRecord(picture);
  out.insert(out.end(), record.begin(), record.end());
}

formats::Bitmap topRows(const formats::Bitmap& b, int rows) {
  formats::Bitmap out(b.width, rows);
  out.paste(b, 0, 0);
  return out;
}

}  // namespace

Cast readCast(const std::filesystem::path& dir) {
  Cast cast{{readPixelMarks(dir / "faces.txt"), readPostures(dir / "poses.txt")}, {}, {}};
  for (const char* n : {"m1", "m2", "m3", "w1", "w2", "w3"})
    cast.contestants.push_back(readPerson(dir / (std::string(n) + ".txt")));
  for (const char* n : {"m4", "m5", "w4", "w5"})
    cast.partners.push_back(readPerson(dir / (std::string(n) + ".txt")));
  return cast;
}

std::string poseName(const Person& person, int k) {
  return k == 0 ? "neutral-" + person.neutral : poseNames[k];
}

int easelTopRow(const Person& person) {
  return person.name == "m5pats" || person.name == "w5pats" ? 32 : 34;
}

formats::Bitmap drawingFrame(const Person& person, const ArtSources& art, int frame) {
  const int top = easelTopRow(person);
  const formats::Bitmap figure = easelFigure(person, art, frame);
  // Above the figure the frame shows the studio's black background.
  formats::Bitmap out(32, 32);
  // A figure at row 34 starts on frame row 2, one at row 32 on frame row 0. Dropping 4 of its 36
  // columns leaves the frame's 32.
  out.paste(figure, -4, top - 32);
  return out;
}

std::vector<std::uint8_t> figureFile(const Person& p, const ArtSources& art) {
  std::vector<std::uint8_t> out;
  append(out, standingFigure(p, art, poseName(p, 0)));
  for (int k = 0; k < 6; ++k)
    append(out, topRows(standingFigure(p, art, poseName(p, k)), poseRows));
  append(out, easelFigure(p, art, 0));
  for (int k = 0; k < 3; ++k) append(out, drawingFrame(p, art, k));
  append(out, smallFigure(p, art));
  if (p.contestant) {
    append(out, seatedFigure(p, art, false));
    append(out, seatedFigure(p, art, true));
  }
  // The two seated pictures account for the difference, 6820 - 4802 = 2018 bytes. The check tells
  // of a wrong total, not of a wrong order.
  const std::size_t expected = p.contestant ? contestantFileBytes : partnerFileBytes;
  if (out.size() != expected) throw std::logic_error(p.name + " came out the wrong size");
  return out;
}

std::vector<std::uint8_t> openingFile(const std::vector<Person>& contestants,
                                      const ArtSources& art) {
  std::vector<std::uint8_t> out;
  for (const Person& p : contestants) append(out, standingFigure(p, art, poseName(p, 0)));
  // Six equal records of 784 bytes make 4704, so a list without exactly six contestants also fails
  // here.
  if (out.size() != openingFileBytes) throw std::logic_error("openpats came out the wrong size");
  return out;
}

}  // namespace people
