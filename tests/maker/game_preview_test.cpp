// The maker's preview as the player plays it: keys pressed in the maker's window reach the
// game's own turn through the window's key mapping.
#include "frontends/draw/game_preview.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/text_finder.h"
#include "tests/game/game_run.h"
#include "tests/maker/maker_test_support.h"

namespace {

void pushKey(SDL_Scancode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  SDL_PushEvent(&event);
}

void pushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, text, sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

// Steps of a player at the preview: each waits for its text on the game's screen (or, with no
// text, for a moment), then presses its keys.
struct Step {
  std::string waitFor;
  std::function<void()> press;
};

class Player {
 public:
  Player(const std::filesystem::path& data, std::vector<Step> steps) : steps_(std::move(steps)) {
    std::ifstream(data / "smascii", std::ios::binary)
        .read(reinterpret_cast<char*>(font_.data()), std::streamsize(font_.size()));
  }

  void look(const platform::Machine& machine) {
    const Uint64 now = SDL_GetTicks64();
    if (!start_) start_ = now;
    if (now - start_ > 20000) {  // a preview that never gets there ends the test
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      return;
    }
    if (done()) return;
    const Step& step = steps_[next_];
    if (step.waitFor.empty() ? now < lastStep_ + 1500  // past the game's second between puzzles
                             : !headless::findText(font_, machine.video(), step.waitFor))
      return;
    step.press();
    ++next_;
    lastStep_ = now;
  }
  bool done() const { return next_ == steps_.size(); }
  std::size_t stepsTaken() const { return next_; }

 private:
  std::vector<Step> steps_;
  headless::GameFont font_{};
  std::size_t next_ = 0;
  Uint64 start_ = 0, lastStep_ = 0;
};

class MakerPreview : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(MakerPreview, TabPassesASpeedPuzzle) {
  game_test::GameFolder data("maker-preview");
  puzzlemaker::PuzzleEditor sun;
  sun.texts().shown = "THE SUN";
  maker_test::drawCircle(sun, 150, 70, 18);
  // The pack's SUN comes first; the data set's own speed puzzles are all DOG, so DOG is right
  // only once SUN has been passed.
  Player player(data.path(), {{"PRESS ENTER TO BEGIN", [] { pushKey(SDL_SCANCODE_RETURN); }},
                              {"TYPE THE ANSWER BELOW", [] { pushKey(SDL_SCANCODE_TAB); }},
                              {"",
                               [] {
                                 pushText("DOG");
                                 pushKey(SDL_SCANCODE_RETURN);
                               }},
                              {"CORRECT ANSWER!", [] { pushKey(SDL_SCANCODE_F5); }}});
  const draw_frontend::PreviewEnd end = draw_frontend::playPreview(
      sun.puzzle(), data.path(), [&](const platform::Machine& machine) { player.look(machine); });
  EXPECT_EQ(end.problem, "");
  EXPECT_FALSE(end.windowClosed);
  EXPECT_TRUE(player.done()) << "the preview stopped before step " << player.stepsTaken() + 1;
}

}  // namespace
