// The page's host over the real game, natively, in a simulated browser: its clock moves only
// while the game sleeps, its timers fire a little late, and its keys come at set browser times,
// handed over while the game sleeps, as a browser's events are.

#include "frontends/web/web_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/text_finder.h"
#include "frontends/web/page.h"
#include "hosting/folder_storage.h"
#include "program/main_routine.h"
#include "tests/game/game_run.h"
#include "timing/clock_face.h"

namespace {

struct BrowserKey {
  double atMs;
  std::string key, code;
};

// Thrown through the game to end a run.
struct RunOver {};

class SimulatedBrowser {
 public:
  double nowMs = 1000;
  std::vector<BrowserKey> keys;  // in time order
  // Called with the browser's time whenever the page shows a picture.
  std::function<void(double)> onPicture;
  web_frontend::WebHost host;
  double endMs = 600'000;
  std::vector<double> wakes;  // the browser's time at each sleep

  void sleepUntil(double ms) {
    wakes.push_back(nowMs);
    // A timer fires on a whole millisecond, and a little late.
    const double timerMs = std::ceil(ms) + 0.7;
    if (!keys.empty() && keys.front().atMs <= timerMs) {
      nowMs = std::max(nowMs, keys.front().atMs);
      const BrowserKey k = keys.front();
      keys.erase(keys.begin());
      host.keyPressed(k.key, k.code);
      return;
    }
    nowMs = std::max(nowMs, timerMs);
    if (nowMs > endMs) throw RunOver{};
  }

  // A key of the page's keyboard: a letter, or a named key ("Enter", "ArrowRight").
  void press(double atMs, const std::string& name) {
    const std::string code = name.size() == 1 ? "Key" + name : name;
    keys.push_back(
        {atMs, name.size() == 1 ? std::string(1, char(std::tolower(name[0]))) : name, code});
  }
};

SimulatedBrowser* browser = nullptr;

}  // namespace

namespace web_frontend::page {
double clockMs() {
  return browser->nowMs;
}
bool sleepUntil(double ms) {
  browser->sleepUntil(ms);
  return false;
}
void drawFrame(const std::uint8_t*, int) {
  if (browser->onPicture) browser->onPicture(browser->nowMs);
}
void playSpeaker(const double*, int) {}
void holdForStart() {}
void diagnostic(const char*) {}
}  // namespace web_frontend::page

namespace {

// Plays the game from its data in folder in the simulated browser until the picture callback
// ends the run; the callback sees the machine's screen as the page shows it.
void play(SimulatedBrowser& page, const game_test::GameFolder& folder,
          const std::function<void(double, const std::uint8_t*)>& onPicture) {
  platform::FolderStorage storage(folder.path());
  browser = &page;
  platform::Machine* machine = nullptr;
  page.onPicture = [&](double ms) { onPicture(ms, machine->video()); };
  page.host.start();
  platform::Machine m(page.host, storage);
  machine = &m;
  page.host.attach(m);
  platform::installMachine(&m);
  try {
    gameMain();
  } catch (const RunOver&) {
  }
  platform::installMachine(nullptr);
  browser = nullptr;
}

headless::GameFont fontOf(const game_test::GameFolder& folder) {
  const auto bytes = folder.read("smascii");
  headless::GameFont font{};
  std::copy(bytes.begin(), bytes.end(), font.begin());
  return font;
}

// What the turn clock at the bottom right shows, read from the screen's digit glyphs.
std::optional<int> shownClock(const std::uint8_t* video) {
  constexpr std::size_t tensOffset = 0x1B7A;
  int value = 0;
  for (int d = 0; d < 2; ++d) {
    std::optional<int> digit;
    for (int g = 0; g < 10 && !digit; ++g) {
      bool same = true;
      for (int bank = 0; bank < 2 && same; ++bank)
        for (int i = 0; i < clockGlyphRows / 2 && same; ++i)
          for (int b = 0; b < clockGlyphWidthBytes; ++b)
            same = same && video[tensOffset + std::size_t(2 * d + bank * 0x2000 + i * 80 + b)] ==
                               clockDigitGlyphs[std::size_t(g)][std::size_t(
                                   (bank * clockGlyphRows / 2 + i) * clockGlyphWidthBytes + b)];
      if (same) digit = g;
    }
    if (!digit) return std::nullopt;
    value = value * 10 + *digit;
  }
  return value;
}

// The set-up against the computer and a regular turn up to its answer, typed as the screen asks;
// Enter is pressed answerAtSeconds into the turn, as the turn clock on the screen counts them.
// Returns the money the screen then says the answer won.
std::string answerAt(double answerAtSeconds) {
  game_test::GameFolder folder("web-host");
  const headless::GameFont font = fontOf(folder);
  SimulatedBrowser page;
  struct Step {
    std::string waitFor;
    std::vector<std::string> keys;
  };
  std::vector<Step> steps = {
      {"AGAINST THE COMPUTER?", {"Enter"}},         {"MALE OR FEMALE CONTESTANT?", {"Enter"}},
      {"ANOTHER PLAYER?", {"ArrowRight", "Enter"}}, {"YOUR NAME", {"Z", "O", "E", "Enter"}},
      {"PRESS ENTER TO BEGIN", {"Enter"}},          {"TYPE THE ANSWER BELOW", {"C", "A", "T"}}};
  std::size_t step = 0;
  std::optional<double> shown59Ms;
  std::string paid;
  play(page, folder, [&](double ms, const std::uint8_t* video) {
    if (step < steps.size()) {
      if (!headless::findText(font, video, steps[step].waitFor)) return;
      double at = ms + 300;
      for (const auto& k : steps[step].keys) page.press(at += 150, k);
      ++step;
      return;
    }
    if (!shown59Ms) {
      if (shownClock(video) == 59) {
        // The clock shows 59 one second into the turn.
        shown59Ms = ms;
        page.press(ms - 1000 + answerAtSeconds * 1000, "Enter");
      }
      return;
    }
    for (const char* money : {"500", "400", "300"})
      if (const auto at = headless::findText(font, video, money); at && at->row == 176) {
        paid = money;
        throw RunOver{};
      }
  });
  return paid;
}

TEST(WebHost, AnAnswerIsPaidForTheSecondItWasEnteredInEvenInTheLastTenthOfASecond) {
  for (const auto& [seconds, money] :
       std::vector<std::pair<double, std::string>>{{15.96, "500"}, {16.04, "400"}}) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(answerAt(seconds), money);
  }
}

}  // namespace

// At the first question the page wakes every other tick once the screen has stood still, and
// a tenth of a second at a time once the music is switched off by the - key as well; an arrow
// key there is still answered at once.
TEST(WebHost, AStillPromptWakesTheBrowserLessOftenAndAKeyThereIsAnsweredAtOnce) {
  game_test::GameFolder folder("web-host-rest");
  const headless::GameFont font = fontOf(folder);
  SimulatedBrowser page;
  std::optional<double> questionMs, arrowMs, answeredMs;
  play(page, folder, [&](double ms, const std::uint8_t* video) {
    if (!questionMs && headless::findText(font, video, "AGAINST THE COMPUTER?")) {
      questionMs = ms;
      page.press(ms + 4000, "-");
      arrowMs = ms + 10'000.3;
      page.press(*arrowMs, "ArrowRight");
    } else if (arrowMs && ms >= *arrowMs) {
      answeredMs = ms;
      throw RunOver{};
    }
  });
  ASSERT_TRUE(answeredMs) << "the arrow key changed nothing on the screen";
  EXPECT_LT(*answeredMs - *arrowMs, 1.0);
  const auto wakesBetween = [&](double fromS, double toS) {
    return std::count_if(page.wakes.begin(), page.wakes.end(), [&](double t) {
      return t >= *questionMs + fromS * 1000 && t < *questionMs + toS * 1000;
    });
  };
  // With its tune, every other tick; silent, ten times a second.
  EXPECT_LE(wakesBetween(2, 4), 2 * 31);
  EXPECT_LE(wakesBetween(7, 10), 3 * 11);
}
