#pragma once
// The game in a page: the Host that the web front end gives the machine. The game runs on the
// page's one thread; waitUntil hands the thread back to the browser (ASYNCIFY) until the
// deadline or a key.
//
// The game never runs ahead of the browser's clock, so a key is judged as the window judges it:
// it is stamped with the clock when the browser hands it over and enters the keyboard buffer
// when the machine reaches that time, between the same two ticks as it fell. A picture is shown
// as soon as it is drawn. A waiting game need not wake the page at every tick: once the screen
// has stood still for a while, the page wakes every other tick (the sound runs far enough
// behind the game to take a change a tick late), and once the speaker has been silent as long,
// a tenth of a second at a time; the game then runs the ticks it owes in order, each at its own
// machine time, and a key still wakes it at once.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "hosting/display.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace web_frontend {

class WebHost : public platform::Host {
 public:
  // How far the game may fall behind the clock while nothing moves or sounds, and after how
  // long a stillness: longer than a second, so that a running turn clock, which changes every
  // second, is always shown on time.
  static constexpr platform::MachineTime restingLagCycles = platform::pitClockHz / 10;
  static constexpr platform::MachineTime stillCycles = platform::pitClockHz * 3 / 2;
  // How far it may fall behind while only the speaker plays: one tick of the game's 60 a
  // second.
  static constexpr platform::MachineTime playingLagCycles = platform::pitClockHz / 60;

  // The machine starts at the clock's time now: called before the machine is made.
  void start() { time_ = clock(); }
  void attach(platform::Machine& machine) { machine_ = &machine; }

  platform::MachineTime now() override { return time_; }
  void waitUntil(platform::MachineTime deadline) override;
  void speakerChanged(const platform::SpeakerChange& change) override;
  void diagnostic(std::string_view line) override;

  // A key event of the page; false when the game has no use for the key, which the browser
  // then keeps.
  bool keyPressed(std::string_view key, std::string_view code);
  // The player's keys go here instead of to the game (while a replay is watched).
  void divertKeys(std::function<void(platform::PcKey)> handler) {
    keyHandler_ = std::move(handler);
  }
  // An online match runs on this host (under its LockstepHost): the other player's machine waits
  // for this one's keys, so the game never rests, and it never holds for the player's start
  // (the sound begins once the player has clicked or pressed a key). A wait returns early on
  // news of the server, which the host above handles.
  void playOnline() { online_ = true; }
  // The program has ended: shows what it left on the screen and hands over its last sounds.
  void finish();

 private:
  struct StampedKey {
    platform::MachineTime time;
    platform::PcKey key;
  };

  platform::MachineTime clock() const;
  bool sleepUntil(platform::MachineTime time);  // true when news of the server woke it
  void flushSpeaker();
  platform::MachineTime lag() const;
  bool displayChanged() const;
  void present();

  platform::Machine* machine_ = nullptr;
  std::function<void(platform::PcKey)> keyHandler_;
  // The machine time the game has reached: the clock at the last wake, or a key's stamp, or a
  // tick the game owes; never ahead of the clock.
  platform::MachineTime time_ = 0;
  platform::MachineTime lastPicture_ = 0;  // when the screen last changed
  platform::MachineTime lastSound_ = 0;    // when the speaker last fell silent
  bool sounding_ = false;
  bool soundHeard_ = false;
  bool online_ = false;

  // Keys handed over by the browser and not yet in the keyboard buffer, oldest first. More than
  // the buffer's 15 would be dropped there anyway.
  static constexpr int maxWaitingKeys = 16;
  std::array<StampedKey, maxWaitingKeys> waitingKeys_{};
  int waitingKeyCount_ = 0;

  platform::DisplayFrame frame_;
  std::array<std::uint8_t, platform::DisplayFrame::maxWidth * platform::DisplayFrame::height * 4>
      rgba_{};
  platform::ShownScreen shown_;

  static constexpr int maxQueuedChanges = 1024;
  std::array<double, 3 * maxQueuedChanges> speakerChanges_{};
  int queuedChanges_ = 0;
};

}  // namespace web_frontend
