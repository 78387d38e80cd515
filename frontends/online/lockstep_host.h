#pragma once
// The host an online game runs on, around the front end's own (and under the StampedKeysHost
// that records the run): the machine's time never reaches a frame for which both players' keys
// are not known, so the game waits, as it waits for the clock, when the other player is late;
// the keys of both enter the keyboard at their stamps, the host's first, and nothing else does.
// The player's own keys come through localKey and are stamped the input delay ahead.
//
// Time follows the front end's clock. When the machine has waited for the other player it goes
// on from where it waited (the clock's origin moves on), so the two machines stay in step. A
// game that joined a match under way plays what has been played at once, silent, then goes on
// live (a watcher a few seconds behind, so that it need not wait).

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/online/online_match.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace online_play {

// Machine time of the start of a frame.
platform::MachineTime frameTime(std::uint64_t frame);
// The frame that machine time t is in.
std::uint64_t frameOf(platform::MachineTime t);

// How often a player tells the other how far its keys are known when it has no key to send.
inline constexpr online::Frame throughEvery = 3;
// How far behind the newest keys a watcher stays.
inline constexpr online::Frame watcherLag = 3 * 60;
// A wait for the other player shorter than this (a quarter of a second) is not told.
inline constexpr platform::MachineTime stallShownAfter = platform::pitClockHz / 4;

class LockstepHost : public platform::Host {
 public:
  // match: playing. inner: the front end's host, whose clock gives the pace.
  LockstepHost(platform::Host& inner, OnlineMatch& match);

  // The machine made on this host (its keys are entered here).
  void attach(platform::Machine& machine) { machine_ = &machine; }
  // The seconds' hashes of the run (StampedKeysHost::seconds), sent as they close.
  void reportSeconds(const std::vector<std::uint16_t>* seconds) { seconds_ = seconds; }
  // A key of this player's (a watcher's are dropped).
  void localKey(platform::PcKey key);

  // How the front end waits while the other player's keys are late, until `innerDeadline` on
  // its host's clock, or a key or a message; by default the inner host's waitUntil (which a
  // message must then wake). A headless front end, on virtual time, waits on its connection.
  std::function<void(platform::MachineTime innerDeadline)> waitForOther;
  // Called when what the player should be told changes (empty: nothing): the game waiting for
  // the other player, the other's lost connection, this one's, the catching up.
  std::function<void(const std::string& line)> onNotice;
  // Called once when the match is over for this game (refused, ended, parted); the front end
  // ends the run (by throwing, or through the program's end) and shows the reason.
  std::function<void(const std::string& reason)> onOver;

  platform::MachineTime now() override { return now_; }
  void waitUntil(platform::MachineTime deadline) override;
  void speakerChanged(const platform::SpeakerChange& change) override;
  void diagnostic(std::string_view line) override { inner_.diagnostic(line); }

  // The longest wait for the other player so far on the front end's clock, and how many there
  // were (for benchmarks).
  std::chrono::milliseconds longestStall() const {
    return std::chrono::milliseconds(longestStall_ * 1000 / platform::pitClockHz);
  }
  std::uint32_t stalls() const { return stallCount_; }
  // Whether the history of a match joined late is still being played.
  bool catchingUp() const { return catchingUp_; }

 private:
  platform::MachineTime clock();  // the front end's clock from the origin
  platform::MachineTime onInnerClock(platform::MachineTime t) const;
  // This game's player (none for a watcher).
  std::optional<std::uint8_t> me() const;
  // Every key of both players stamped before this frame is known.
  std::uint64_t knownFrames() const;
  // The time of the next key to enter (the largest time when none is known).
  platform::MachineTime nextKeyTime() const;
  // Sends this player's keys, or how far they are known when that has moved on enough.
  void sendOwn();
  void enterKeysAt(platform::MachineTime t);
  void goLive();
  void endStall();
  void tell(const std::string& line);
  // Ends the run once the match is over (a watcher's once it has played the keys it holds).
  void checkOver(bool keysRunOut);

  platform::Host& inner_;
  OnlineMatch& match_;
  platform::Machine* machine_ = nullptr;
  const std::vector<std::uint16_t>* seconds_ = nullptr;
  std::int64_t origin_;  // the front end's clock when machine time was 0
  platform::MachineTime now_ = 0;
  platform::MachineTime reached_ = 0;  // how far time has been let run (>= now_)
  std::size_t entered_[online::playerCount] = {0, 0};
  std::vector<online::StampedKey> pending_;  // own keys not yet sent
  bool catchingUp_ = false;
  std::optional<platform::SpeakerChange> silenced_;    // the last change while catching up
  std::optional<platform::MachineTime> stalledSince_;  // on the front end's clock
  platform::MachineTime longestStall_ = 0;
  std::uint32_t stallCount_ = 0;
  std::string notice_;
  bool over_ = false;
};

}  // namespace online_play
