// The people's figure files: their layout, and that the pieces the game puts over each other
// (poses over the standing figure, drawing frames over the figure at the easel) fit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "formats/bitmap.h"
#include "tests/support/temp_path.h"
#include "tools/art/people/figure_files.h"

namespace {

std::vector<std::uint8_t> readData(const std::string& name) {
  std::ifstream in(std::string(SCRIBBLOT_DATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct Record {
  int offset, rows, widthBytes;
};

// Every record of a figure file: offset, rows, bytes a row.
std::vector<Record> figureRecords(bool contestant) {
  std::vector<Record> r{{0, 78, 10}};
  for (int k = 0; k < 6; ++k) r.push_back({784 + 344 * k, 34, 10});
  r.push_back({2848, 74, 9});
  for (int k = 0; k < 3; ++k) r.push_back({3518 + 260 * k, 32, 8});
  r.push_back({4298, 50, 10});
  if (contestant) r.insert(r.end(), {{4802, 68, 15}, {5826, 66, 15}});
  return r;
}

formats::Bitmap picture(const std::vector<std::uint8_t>& file, const Record& r) {
  return formats::unpackBlock(&file[r.offset + 4], r.rows, r.widthBytes);
}

const char* const contestantFiles[] = {"m1pats", "m2pats", "m3pats", "w1pats", "w2pats", "w3pats"};
const char* const partnerFiles[] = {"m4pats", "m5pats", "w4pats", "w5pats"};

std::vector<std::pair<std::string, bool>> allFigureFiles() {
  std::vector<std::pair<std::string, bool>> all;
  for (const char* n : contestantFiles) all.emplace_back(n, true);
  for (const char* n : partnerFiles) all.emplace_back(n, false);
  return all;
}

// Sizes and headers are checked with every other data file by the art validator.
TEST(PeopleFiles, TheSetUpOffersEachContestantsOwnStandingFigure) {
  const auto open = readData("openpats");
  ASSERT_EQ(open.size(), 4704u);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(contestantFiles[k]);
    const auto own = readData(contestantFiles[k]);
    ASSERT_GE(own.size(), 784u);
    EXPECT_TRUE(std::equal(open.begin() + 784 * k, open.begin() + 784 * (k + 1), own.begin()));
  }
}

TEST(PeopleFiles, PosesFitTheStandingFigure) {
  for (const auto& [name, contestant] : allFigureFiles()) {
    SCOPED_TRACE(name);
    const auto file = readData(name);
    const auto records = figureRecords(contestant);
    const formats::Bitmap standing = picture(file, records[0]);
    for (int k = 0; k < 6; ++k) {
      const formats::Bitmap pose = picture(file, records[1 + k]);
      int differing = 0;
      for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 40; ++x) differing += pose.at(x, y) != standing.at(x, y);
      // Pose 0 is the standing figure's own top; the others are other postures.
      if (k == 0)
        EXPECT_EQ(differing, 0);
      else
        EXPECT_GT(differing, 40) << "pose " << k;
    }
  }
}

TEST(PeopleFiles, NoPoseReachesBelowTheRowsItReplaces) {
  const auto cast = people::readCast(std::string(SCRIBBLOT_SOURCE_DIR) + "/assets/art/people");
  auto everyone = cast.contestants;
  everyone.insert(everyone.end(), cast.partners.begin(), cast.partners.end());
  for (const auto& person : everyone) {
    const auto standing = people::standingFigure(person, cast.art, people::poseName(person, 0));
    for (int k = 0; k < 6; ++k) {
      SCOPED_TRACE(person.name + " pose " + std::to_string(k));
      // Drawn whole, the pose must leave the lower part as the standing figure has it, or its
      // arms would be cut off at the seam on screen.
      const auto whole =
          people::standingFigure(person, cast.art, people::poseName(person, k), false);
      for (int y = people::poseRows; y < 78; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(whole.at(x, y), standing.at(x, y)) << x << "," << y;
    }
  }
}

TEST(PeopleFiles, DrawingFramesLineUpWithTheFigureAtTheEasel) {
  for (const auto& [name, contestant] : allFigureFiles()) {
    SCOPED_TRACE(name);
    const auto file = readData(name);
    const auto records = figureRecords(contestant);
    // The game draws the figure at byte column 20 (m5 and w5 at row 32, everyone else at 34)
    // on the black ground of the drawing view, then each frame at row 32, byte column 21.
    const int top = name == "m5pats" || name == "w5pats" ? 32 : 34;
    formats::Bitmap screen(320, 200);
    screen.paste(picture(file, records[7]), 80, top);
    std::vector<formats::Bitmap> frames;
    for (int k = 0; k < 3; ++k) frames.push_back(picture(file, records[8 + k]));
    for (int k = 0; k < 3; ++k) {
      // The frame's edge shows what lies under it, so only the arm inside it moves.
      for (int x = 0; x < 32; ++x)
        for (int y : {0, 1, 31}) EXPECT_EQ(frames[k].at(x, y), screen.at(84 + x, 32 + y)) << k;
      for (int y = 0; y < 32; ++y)
        for (int x : {0, 31}) EXPECT_EQ(frames[k].at(x, y), screen.at(84 + x, 32 + y)) << k;
      EXPECT_NE(frames[k].pixels, frames[(k + 1) % 3].pixels) << "frames " << k << " and next";
    }
    // Frame 0 is the arm as the figure at the easel holds it.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(frames[0].at(x, y), screen.at(84 + x, 32 + y));
  }
}

TEST(PeopleSources, ABadLineIsReportedWithItsFileAndLine) {
  const auto dir = uniqueTempPath("people-sources");
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    std::function<void(const std::filesystem::path&)> read;
    const char* where;
  };
  const Case cases[] = {
      {"name = m9pats\nskin = green\n", [](auto f) { people::readPerson(f); }, ":2:"},
      {"name = m9pats\n# fine\nhat = tall\n", [](auto f) { people::readPerson(f); }, ":3:"},
      {"name = m9pats\ntop = cape\n", [](auto f) { people::readPerson(f); }, ":2:"},
      {"cheer happy grin 1,2 3,4 5,6\n", [](auto f) { people::readPostures(f); }, ":1:"},
      {"front-eyes open\n..k\n..kk\n", [](auto f) { people::readPixelMarks(f); }, ":3:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = dir / "source.txt";
    std::ofstream(file) << c.text;
    try {
      c.read(file);
      ADD_FAILURE() << "read without complaint";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("source.txt" + std::string(c.where)), std::string::npos)
          << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
