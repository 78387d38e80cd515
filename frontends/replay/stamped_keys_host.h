#pragma once
// The host every front end runs the game on, around its own: the machine's time starts at 0,
// stands still while the game computes and follows the front end's clock only while the game
// waits, never past the deadline it waits for (as the headless driver's virtual time does).
// So a run is a pure function of its start and of the keys that entered the keyboard, each
// stamped with the machine time at which it entered:
//  - recording, it stamps every key that enters the machine's keyboard;
//  - playing, it enters the keys of a log at their stamps, and nothing else reaches the game;
// and it hashes the screen at the end of every second and what the speaker did in it.

#include <cstdint>
#include <functional>
#include <vector>

#include "formats/fnv_hash.h"
#include "formats/replay_format.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace replays {

class StampedKeysHost : public platform::Host, private platform::KeyObserver {
 public:
  explicit StampedKeysHost(platform::Host& inner);
  StampedKeysHost(const StampedKeysHost&) = delete;
  StampedKeysHost& operator=(const StampedKeysHost&) = delete;
  ~StampedKeysHost() override;

  // The machine made on this host; from now on its keys are recorded.
  void attach(platform::Machine& machine);
  // Enters these keys at their stamps instead (call before the game starts); when the game
  // reaches endTime, atEnd is called (it ends the run, by throwing).
  void play(std::vector<formats::ReplayKey> keys, platform::MachineTime endTime,
            std::function<void()> atEnd);

  platform::MachineTime now() override { return now_; }
  platform::MachineTime time() const { return now_; }
  void waitUntil(platform::MachineTime deadline) override;
  void speakerChanged(const platform::SpeakerChange& change) override;
  void diagnostic(std::string_view line) override { inner_.diagnostic(line); }

  // Playing: ends the playback at the game's next wait, as its end does (through atEnd); safe to
  // call from a front end's key handler.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  // Playing: a key of the watcher's, which never reaches the game: Space pauses and goes on,
  // Tab runs the playback at eight times the pace and back, Esc ends it (as stop does).
  void watcherKey(platform::PcKey key);

  // The keys recorded so far, in order.
  const std::vector<formats::ReplayKey>& keys() const { return keys_; }
  // The played keys not yet entered.
  std::size_t keysLeft() const { return playing_ ? keys_.size() - next_ : 0; }
  // One value for every whole second so far (see formats::Replay::seconds).
  const std::vector<std::uint16_t>& seconds() const { return seconds_; }
  std::uint64_t speakerHash() const { return speaker_.value(); }
  std::uint32_t speakerChanges() const { return speakerChanges_; }

 private:
  void keyEntered(std::uint8_t character, std::uint8_t scanCode) override;
  platform::MachineTime innerNow() { return inner_.now() - origin_; }
  // Playing: the front end's clock (from the origin) at which machine time t is reached.
  platform::MachineTime innerTimeOf(platform::MachineTime t) const;
  void waitPlaying(platform::MachineTime until);
  void setPace(int pace);
  void closeSeconds();

  platform::Host& inner_;
  platform::MachineTime origin_;
  platform::MachineTime now_ = 0;
  platform::Machine* machine_ = nullptr;
  bool playing_ = false;
  std::vector<formats::ReplayKey> keys_;
  std::size_t next_ = 0;  // the next key to enter
  platform::MachineTime endTime_ = 0;
  int pace_ = 1;        // the machine's time runs at this many times the front end's clock
  int chosenPace_ = 1;  // the pace a pause goes back to
  bool stopped_ = false;
  platform::MachineTime paceInner_ = 0, paceMachine_ = 0;  // where the pace last changed
  std::function<void()> atEnd_;
  std::size_t unstamped_ = 0;  // recorded keys from here on wait for the wait's end
  bool waiting_ = false;
  std::vector<std::uint16_t> seconds_;
  formats::FnvHash second_;  // the speaker in the second under way
  formats::FnvHash speaker_;
  std::uint32_t speakerChanges_ = 0;
};

}  // namespace replays
