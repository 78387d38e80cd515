#pragma once
// The game in a page: the Host that the web front end gives the machine. The game runs on the
// page's one thread; waitUntil hands the thread back to the browser (ASYNCIFY) until the
// deadline or a key.
//
// A waiting game need not wake the page at every tick. When a tick changes nothing on the
// screen the game may run up to leadCycles ahead of the clock without sleeping, so the page
// wakes about ten times a second at a silent prompt. Every tick still runs, in order, at its
// own machine time: a picture the game draws is shown when the clock reaches the time it was
// drawn at, the speaker's changes are stamped with their machine time and sounded then, and a
// key's answer is shown at once.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/display.h"
#include "platform/machine.h"

namespace web_frontend {

class WebHost : public platform::Host {
 public:
  static constexpr platform::MachineTime leadCycles = platform::pitClockHz / 10;

  void attach(platform::Machine& machine) { machine_ = &machine; }

  platform::MachineTime now() override;
  void waitUntil(platform::MachineTime deadline) override;
  void speakerChanged(const platform::SpeakerChange& change) override;
  void diagnostic(std::string_view line) override;

  // A key event of the page; false when the game has no use for the key, which the browser
  // then keeps.
  bool keyPressed(std::string_view key, std::string_view code);
  // The program has ended: shows what it left on the screen and hands over its last sounds.
  void finish();

 private:
  platform::MachineTime clock() const;
  void sleepUntil(platform::MachineTime time);
  void flushSpeaker();
  bool displayChanged() const;
  void present();

  platform::Machine* machine_ = nullptr;
  // The machine time the game has run ahead to; now() is never before it.
  platform::MachineTime lead_ = 0;
  bool inputArrived_ = false;
  // From a key until the game next shows a picture or sleeps, what it draws is its answer to
  // the key, shown at once.
  bool answering_ = false;
  bool firstFrame_ = true;
  bool soundHeard_ = false;

  platform::DisplayFrame frame_;
  std::array<std::uint8_t, platform::DisplayFrame::maxWidth * platform::DisplayFrame::height * 4>
      rgba_{};
  std::array<std::uint8_t, platform::videoMemoryBytes> shownVideo_{};
  std::array<char, 80 * 25> shownText_{};
  std::uint8_t shownColorSelect_ = 0xFF;
  platform::VideoMode shownMode_ = platform::VideoMode::text80x25;

  static constexpr int maxQueuedChanges = 1024;
  std::array<double, 3 * maxQueuedChanges> speakerChanges_{};
  int queuedChanges_ = 0;
};

}  // namespace web_frontend
