// The game on the lockstep host, as the guest of a match whose host and server the test plays:
// the host's keys come a couple of frames at a time, so the guest's machine keeps catching up
// with them and waiting for them.
#include "frontends/online/lockstep_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

#include "formats/puzzle_format.h"
#include "frontends/online/match_start.h"
#include "frontends/replay/replay_storage.h"
#include "frontends/replay/run_fingerprint.h"
#include "frontends/replay/stamped_keys_host.h"
#include "hosting/folder_storage.h"
#include "hosting/program_run.h"
#include "hosting/virtual_host.h"
#include "program/main_routine.h"

namespace {

using namespace online_play;
using online::Frame;
using online::StampedKey;

constexpr std::uint16_t inputDelay = 6;

// The server and the host player: the host's keys at their frames, the host's horizon moving on
// `step` frames whenever the guest looks, until `endFrame`, when the match ends.
class ScriptedHost : public Connection {
 public:
  ScriptedHost(std::vector<StampedKey> hostKeys, Frame step, Frame endFrame, Frame lostFrom = 0,
               Frame lostUntil = 0)
      : hostKeys_(std::move(hostKeys)),
        step_(step),
        end_(endFrame),
        lostFrom_(lostFrom),
        lostUntil_(lostUntil) {}

  void send(std::vector<std::uint8_t> message) override {
    const online::Decoded decoded = online::decode(message.data(), message.size());
    ASSERT_EQ(decoded.error, "");
    if (const auto* keys = std::get_if<online::Keys>(&decoded.message)) fromGuest.push_back(*keys);
  }
  std::optional<std::vector<std::uint8_t>> receive() override {
    if (!inbox_.empty()) {
      auto next = std::move(inbox_.front());
      inbox_.pop_front();
      return next;
    }
    if (!started_) {
      started_ = true;
      return online::encode(online::Go{inputDelay, 0});
    }
    // One message of the host's a look.
    if ((pause_ = !pause_)) return std::nullopt;
    // The host's keys stop coming for a while: the guest must wait, then goes on.
    if (through_ >= lostFrom_ && through_ < lostUntil_ && ++lostPolls_ < 1000) return std::nullopt;
    if (through_ >= end_) {
      // The match ends once the guest has played it to its end (a watcher sends nothing).
      if (ended_ || (!watching_ && (fromGuest.empty() || fromGuest.back().through < end_)))
        return std::nullopt;
      ended_ = true;
      return online::encode(online::Ended{"the match is over"});
    }
    online::Keys keys{++seq_, std::min(end_, through_ + step_), {}};
    for (const StampedKey& key : hostKeys_)
      if (key.frame > through_ && key.frame <= keys.through) keys.keys.push_back(key);
    through_ = keys.through;
    highestThrough = through_;
    // A watcher hears of the guest too, who types nothing.
    if (watching_) inbox_.push_back(online::encode(online::Relay{1, {keys.seq, through_, {}}}));
    return online::encode(online::Relay{0, keys});
  }
  bool lost() const override { return false; }
  std::string lostReason() const override { return {}; }
  void reconnect(const std::string&) override {}

  void welcome(const online::MatchStart& start, bool watcher = false) {
    watching_ = watcher;
    inbox_.push_back(online::encode(online::Welcome{
        watcher ? online::Role::watcher : online::Role::guest, start, false, 0, 1}));
  }
  // The guest comes to the match when the host's keys are known through `frame`: it is handed
  // both players' keys so far (the guest had pressed none).
  void welcomeLate(const online::MatchStart& start, Frame frame) {
    started_ = true;
    inbox_.push_back(
        online::encode(online::Welcome{online::Role::guest, start, true, inputDelay, 1}));
    online::Keys history{seq_ = 1, frame, {}};
    for (const StampedKey& key : hostKeys_)
      if (key.frame <= frame) history.keys.push_back(key);
    through_ = frame;
    inbox_.push_back(online::encode(online::History{0, history}));
    inbox_.push_back(online::encode(online::History{1, online::Keys{0, 0, {}}}));
  }

  std::vector<online::Keys> fromGuest;
  Frame highestThrough = 0;

 private:
  std::vector<StampedKey> hostKeys_;
  Frame step_, end_, lostFrom_, lostUntil_;
  std::deque<std::vector<std::uint8_t>> inbox_;
  bool started_ = false, ended_ = false, pause_ = false, watching_ = false;
  std::uint32_t seq_ = 0;
  Frame through_ = 0;
  int lostPolls_ = 0;
};

struct PlayedRun {
  std::vector<formats::ReplayKey> keys;  // as they entered the keyboard
  std::vector<std::uint16_t> seconds;
  std::uint64_t endTime = 0, screen = 0, speaker = 0;
  std::vector<online::Keys> fromGuest;
  std::vector<std::pair<platform::MachineTime, platform::MachineTime>> guestPresses;  // at, stamp
  bool passedTheKeys = false;
  std::string notice;
  std::vector<platform::SpeakerChange> heard;  // what the front end was given to sound
};

std::vector<StampedKey> hostKeys() {
  // Against the computer? No; female; another player? ... the set-up of a two-player match.
  std::vector<StampedKey> keys;
  Frame at = 200;
  for (const platform::PcKey key : {platform::PcKey{0, 0x4D},
                                    {13, 0x1C},
                                    {13, 0x1C},
                                    {0, 0x4D},
                                    {13, 0x1C},
                                    {'A', 0x1E},
                                    {'N', 0x31},
                                    {'N', 0x31},
                                    {'A', 0x1E},
                                    {13, 0x1C}})
    keys.push_back({at += 45, key.character, key.scanCode});
  return keys;
}

PlayedRun playAsGuest(Frame step, Frame lostFrom = 0, Frame lostUntil = 0, Frame joinAt = 0,
                      bool watcher = false) {
  platform::FolderStorage data(SCRIBBLOT_DATA_DIR);
  const online::MatchStart start = matchStart(data, dataFileNames(), 0x000F'1234);
  ScriptedHost server(hostKeys(), step, 1500, lostFrom, lostUntil);
  if (joinAt)
    server.welcomeLate(start, joinAt);
  else
    server.welcome(start, watcher);
  OnlineMatch match = OnlineMatch::join(server, "2ABCDEFGHJ", start);
  while (match.phase() != OnlineMatch::Phase::playing) match.poll();

  replays::PlaybackStorage files(data, match.start().files);
  platform::VirtualHost inner;
  LockstepHost lockstep(inner, match);
  replays::StampedKeysHost stamped(lockstep);
  platform::Machine machine(stamped, files, match.start().startTicks);
  lockstep.attach(machine);
  stamped.attach(machine);
  lockstep.reportSeconds(&stamped.seconds());
  PlayedRun run;
  lockstep.onNotice = [&](const std::string& line) {
    if (!line.empty()) run.notice = line;
  };
  // The guest's keys, pressed at moments of the front end's clock.
  inner.onFrame = [&] {
    if (lockstep.now() >= frameTime(server.highestThrough + 1)) run.passedTheKeys = true;
    static constexpr std::uint8_t name[] = {'Z', 'O', 'E'};
    const std::uint64_t frame = inner.frame();
    if (frame >= 900 && frame < 900 + 3 * 20 && frame % 20 == 0) {
      const std::uint8_t c = name[(frame - 900) / 20];
      lockstep.localKey({c, 0x2C});
      run.guestPresses.push_back({lockstep.now(), 0});
    }
  };
  const int status = platform::runProgram(machine, gameMain);
  EXPECT_EQ(status, 0);
  run.keys = stamped.keys();
  run.seconds = stamped.seconds();
  run.endTime = stamped.time();
  run.screen = replays::screenHash(machine);
  run.speaker = stamped.speakerHash();
  run.fromGuest = server.fromGuest;
  run.heard = inner.speakerLog;
  return run;
}

// The same keys played on one machine, as a replay plays them.
PlayedRun playOnOneMachine(const std::vector<formats::ReplayKey>& keys, platform::MachineTime end) {
  platform::FolderStorage data(SCRIBBLOT_DATA_DIR);
  const online::MatchStart start = matchStart(data, dataFileNames(), 0x000F'1234);
  replays::PlaybackStorage files(data, start.files);
  platform::VirtualHost inner;
  replays::StampedKeysHost stamped(inner);
  platform::Machine machine(stamped, files, start.startTicks);
  stamped.attach(machine);
  stamped.play(keys, end, [] { platform::machine().dosExit(0); });
  platform::runProgram(machine, gameMain);
  PlayedRun run;
  run.seconds = stamped.seconds();
  run.screen = replays::screenHash(machine);
  run.speaker = stamped.speakerHash();
  run.heard = inner.speakerLog;
  return run;
}

// Both players' keys at their stamps, the host's first at one stamp.
std::vector<formats::ReplayKey> merged(const std::vector<online::Keys>& fromGuest) {
  std::vector<std::pair<std::pair<Frame, int>, StampedKey>> all;
  int order = 0;
  for (const StampedKey& key : hostKeys()) all.push_back({{key.frame, order++}, key});
  for (const auto& message : fromGuest)
    for (const StampedKey& key : message.keys) all.push_back({{key.frame, 1000 + order++}, key});
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<formats::ReplayKey> keys;
  for (const auto& [at, key] : all)
    if (frameTime(key.frame) < frameTime(1500))
      keys.push_back({frameTime(key.frame), key.character, key.scanCode});
  return keys;
}

TEST(LockstepHost, BothPlayersKeysEnterAtTheirStampsAndTheRunIsTheOneOnOneMachine) {
  // The host's keys a frame at a time, two, and ten: the guest waits, or runs ahead to them.
  for (const Frame step : {Frame(1), Frame(2), Frame(10)}) {
    SCOPED_TRACE("step " + std::to_string(step));
    const PlayedRun run = playAsGuest(step);
    EXPECT_FALSE(run.passedTheKeys) << "the machine's time passed the host's known keys";
    EXPECT_EQ(run.keys, merged(run.fromGuest));
    // The guest's three keys, each stamped the input delay ahead of the frame it was pressed in.
    std::vector<StampedKey> guestKeys;
    for (const auto& message : run.fromGuest)
      guestKeys.insert(guestKeys.end(), message.keys.begin(), message.keys.end());
    ASSERT_EQ(guestKeys.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_GE(guestKeys[i].frame, frameOf(run.guestPresses[i].first) + inputDelay);
    // Its horizon never goes back, and every message's keys lie after the one before.
    for (std::size_t i = 1; i < run.fromGuest.size(); ++i) {
      EXPECT_GE(run.fromGuest[i].through, run.fromGuest[i - 1].through);
      EXPECT_EQ(run.fromGuest[i].seq, run.fromGuest[i - 1].seq + 1);
    }
    const PlayedRun alone = playOnOneMachine(run.keys, run.endTime);
    EXPECT_EQ(alone.seconds, run.seconds);
    EXPECT_EQ(alone.screen, run.screen);
    EXPECT_EQ(alone.speaker, run.speaker);
    EXPECT_GE(run.seconds.size(), 24u);
  }
}

TEST(LockstepHost, AWaitForTheOtherPlayerIsToldAndChangesNothing) {
  const PlayedRun waited = playAsGuest(2, 600, 700);
  EXPECT_EQ(waited.notice, "Waiting for the other player...");
  const PlayedRun alone = playOnOneMachine(waited.keys, waited.endTime);
  EXPECT_EQ(alone.seconds, waited.seconds);
}

}  // namespace

namespace {

TEST(LockstepHost, AGuestThatComesLatePlaysTheMatchSoFarAtOnceAndSilentThenGoesOn) {
  const PlayedRun late = playAsGuest(2, 0, 0, 700);
  // The history ran before the front end's clock moved, and was not heard: the front end
  // was given the sounds of the match from where it went on, on its own clock.
  ASSERT_FALSE(late.heard.empty());
  const PlayedRun alone0 = playOnOneMachine(late.keys, late.endTime);
  const platform::MachineTime offset = alone0.heard.back().time - late.heard.back().time;
  EXPECT_GT(offset, frameTime(700) - frameTime(10));
  std::vector<platform::SpeakerChange> after;
  for (const auto& change : alone0.heard)
    if (change.time >= late.heard.front().time + offset) after.push_back(change);
  ASSERT_EQ(after.size(), late.heard.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].time, late.heard[i].time + offset);
    EXPECT_EQ(after[i].sounding, late.heard[i].sounding);
    EXPECT_EQ(after[i].divisor, late.heard[i].divisor);
  }
  EXPECT_EQ(late.keys, merged(late.fromGuest));
  const PlayedRun alone = playOnOneMachine(late.keys, late.endTime);
  EXPECT_EQ(alone.seconds, late.seconds);
  EXPECT_EQ(alone.screen, late.screen);
}

}  // namespace

namespace {

TEST(MatchStart, TheDataSetsNamesAreTheFilesTheDataBuildWrites) {
  std::vector<std::string> built;
  for (const auto& entry : std::filesystem::directory_iterator(SCRIBBLOT_DATA_DIR))
    if (!replays::isStateFile(entry.path().filename().string()))
      built.push_back(entry.path().filename().string());
  built.push_back(formats::packSizeFileName);
  std::sort(built.begin(), built.end());
  std::vector<std::string> names = dataFileNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, built);
}

}  // namespace

namespace {

TEST(LockstepHost, AWatcherPlaysTheMatchToWhereItEndedThoughTheRoomEndsBefore) {
  // The host's keys come all at once at the end: the room ends while the watcher, a few
  // seconds behind, has those seconds still to play.
  const PlayedRun watched = playAsGuest(1500, 0, 0, 0, true);
  EXPECT_GE(watched.endTime, frameTime(1500) - frameTime(1));
  EXPECT_TRUE(watched.fromGuest.empty());
}

}  // namespace
