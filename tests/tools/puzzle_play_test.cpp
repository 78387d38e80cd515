// One chosen puzzle of the built data set played in the real game: the drawing is shown and
// the shown answer, typed as it stands, is accepted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_path.h"

namespace fs = std::filesystem;

TEST(PuzzlePlay, AChosenPuzzleIsDrawnAndItsAnswerAccepted) {
  for (const char* supply : {"--regular", "--speed"}) {
    SCOPED_TRACE(supply);
    fs::path out = uniqueTempPath(std::string("puzzle-play") + supply);
    fs::remove_all(out);
    std::string command = std::string(PUZZLE_PLAY) + " --data " SCRIBBLOT_DATA_DIR +
                          " --headless " SCRIBBLOT_HEADLESS " --out " + out.string() + " " +
                          supply + " 3 > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(fs::exists(out / "drawing.png"));
    EXPECT_TRUE(fs::exists(out / "solved.png"));
    fs::remove_all(out);
  }
}
