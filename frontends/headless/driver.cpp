/*
 * Runs the game without a window on a virtual clock, driven by a script of keys, a replay or an
 * online match. run() reads the script and the replay and builds a Run, which chains storage,
 * hosts and machine; go() starts the program, and step() does the driver's work at each frame
 * boundary. Stopping early is a StopRun exception thrown through the game and caught in go(),
 * which then writes the requested outputs and settles the exit status. A video export is two whole
 * runs, one for the sound and one for the pictures.
 */
#include "frontends/headless/driver.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "formats/png.h"
#include "frontends/headless/machine_time_hashes.h"
#include "frontends/headless/run_hashes.h"
#include "frontends/headless/script.h"
#include "frontends/headless/text_finder.h"
#include "frontends/headless/video_encoder.h"
#include "frontends/headless/wav_file.h"
#include "frontends/online/lockstep_host.h"
#include "frontends/packs/printable_text.h"
#include "frontends/replay/replay_playback.h"
#include "frontends/replay/replay_recorder.h"
#include "frontends/replay/run_fingerprint.h"
#include "frontends/shared/option_parser.h"
#include "hosting/display.h"
#include "hosting/folder_storage.h"
#include "hosting/program_run.h"
#include "hosting/speaker_synth.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"

namespace headless {

namespace {

// Key n of a typed text, counted from 0, enters 2n ticks after the command starts: the fourth key
// comes at tick 6.
constexpr std::uint32_t ticksBetweenTypedKeys = 2;

// Thrown from the frame callback, through the game, to end the run.
struct StopRun {
  int status;
};

// Joins several lambdas into one object with an overload for each command type. std::visit needs a
// match for every alternative, so a new kind of command does not compile until step() handles it.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// One run from start to exit status. It keeps references to the options, the script and the
// replay, so the caller must hold them until it is gone. Its callbacks capture this, so it must
// stay where it was built.
class Run {
 public:
  Run(const Options& options, const Script& script, const formats::Replay* replay,
      std::ostream& errors)
      : options_(options),
        script_(script),
        replay_(replay),
        errors_(errors),
        host_(0),
        folder_(options.dir),
        base_(options.storage ? *options.storage : folder_),
        playback_(base_, playedFiles(options, replay)),
        lockstep_(options.match ? std::make_unique<online_play::LockstepHost>(host_, *options.match)
                                : nullptr),
        machineTime_(lockstep_ ? std::make_unique<MachineTimeHashes>(
                                     *lockstep_, [this] { return replays::screenHash(machine_); })
                               : nullptr),
        recorder_(machineTime_ ? static_cast<platform::Host&>(*machineTime_) : host_,
                  onPlayback(options, replay) ? static_cast<platform::Storage&>(playback_) : base_,
                  startTicks(options, replay)),
        machine_(recorder_.host(),
                 replay ? static_cast<platform::Storage&>(playback_) : recorder_.storage(),
                 startTicks(options, replay)) {
    host_.onDiagnostic = [this](std::string_view line) { errors_ << line << "\n"; };
    recorder_.attach(machine_);
    // A replay's run ends when its recorded end is reached, not when the script or the program
    // does. Status 0 then lets go() compare the playback with the recording.
    if (replay) keysHost().play(replay->keys, replay->endTime, [] { throw StopRun{0}; });
    for (const auto& notice : options.startNotices) machine_.addStartNotice(notice);
    // Comes last because the hooks it sets use the machine and the recorder, which have to be
    // complete.
    if (lockstep_) playOnline();
  }

  // Empty when the replay (or the host's start files) can be played on this data set.
  std::string replayProblem() {
    return onPlayback(options_, replay_) ? replays::checkDataSet(playback_) : "";
  }

  bool loadFontIfNeeded() {
    // The font is read for until-text only; a script without that command runs without the file.
    const bool needed =
        std::any_of(script_.commands.begin(), script_.commands.end(),
                    [](const Command& c) { return std::holds_alternative<UntilText>(c.action); });
    if (!needed) return true;
    const auto file = base_.openForReading("smascii");
    // A short read counts as failure, since a font read in part would make texts impossible to
    // find.
    if (file && file->read(font_) == std::int32_t(font_.size())) return true;
    const std::filesystem::path path = options_.storage ? "smascii" : options_.dir / "smascii";
    errors_ << "until-text needs the game's font, the 512-byte file " << path << "\n";
    return false;
  }

  std::uint64_t ticks() const { return host_.frame(); }

  int go(void (*entry)()) {
    // The frame callback is set here and not in the constructor, so the checks made between the
    // two cannot set off a step.
    host_.onFrame = [this] { step(); };
    if (machineTime_) machineTime_->start();
    // The zero point of the wall clock for real-time runs; wallTime() adds machine time to it.
    wallStart_ = std::chrono::steady_clock::now();
    int status = 0;
    try {
      // Serves the start itself before the program runs, so a limit of 0 ticks stops here and a
      // script's first keys are already in when the game begins.
      step();
      status = platform::runProgram(machine_, entry);
      // The game ended by itself (on both machines at once, as both play the same keys): the
      // program is done with the match. A run that stops otherwise leaves its place to come
      // back to, as a lost connection does.
      if (lockstep_ && !overReason_) options_.match->done();
      // A match that ended ended the game too: the rest of the script is not for it.
      if (!overReason_) status = afterExit(status);
    } catch (const StopRun& stop) {
      status = stop.status;
    }
    // Comes before the comparison and the recording, because it can turn any status into
    // matchOver.
    if (lockstep_) status = endOnline(status);
    // A playback that already failed is not compared, as it did not reach the end the recording
    // describes.
    if (replay_ && status == 0) {
      const std::string difference = replays::comparePlayback(*replay_, keysHost(), machine_);
      if (!difference.empty()) {
        errors_ << "replay " << options_.replay->string() << ": " << difference << "\n";
        status = replayDiffers;
      }
    }
    // Also reached after a failed run, so the recording is there to look at. Failing to keep it is
    // reported but leaves the status alone, unlike the hashes and the audio below.
    if (!replay_ && options_.recordInto) {
      std::string why;
      if (!replays::keepReplay(recorder_.replay(machine_), *options_.recordInto,
                               std::chrono::system_clock::now(),
                               options_.contestants ? options_.contestants() : "", why))
        errors_ << why << "\n";
    }
    // A failed write changes the status only if it was 0, so an earlier and more telling failure
    // is not covered up.
    if (options_.hashes && !writeHashes()) {
      errors_ << "cannot write " << *options_.hashes << "\n";
      if (status == 0) status = scriptFailed;
    }
    if (options_.audio && !writeAudio()) {
      errors_ << "cannot write " << *options_.audio << "\n";
      if (status == 0) status = scriptFailed;
    }
    return status;
  }

 private:
  std::uint64_t frame() const { return host_.frame(); }

  [[noreturn]] void fail(const std::string& message) {
    errors_ << "script line " << script_.commands[next_].line << ": " << message << "\n";
    throw StopRun{scriptFailed};
  }

  void press(platform::PcKey key) {
    if (lockstep_) {
      // The player's key goes to the other machine too, and enters both at its stamp.
      lockstep_->localKey(key);
      // Pushed once for each key in the order of pressing; noteKeyTimes pairs these with the
      // match's stamped keys by index.
      if (options_.keyTimes) pressedAt_.push_back(std::chrono::steady_clock::now());
    } else {
      machine_.pressKey(key.character, key.scanCode);
    }
    // Tells the host of input in both cases, whether the key went straight to the machine or
    // through the match.
    host_.noteInput();
  }

  // Carries the script forward at one frame boundary: runs every command that takes no time and
  // stops at the first that has to wait.
  void step() {
    // Held back first, so everything below happens at the frame's place on the wall clock.
    if (options_.realTime) std::this_thread::sleep_until(wallTime(host_.now()));
    if (lockstep_ && options_.waitForSending) options_.waitForSending();
    // Tested before the pictures, shots, hashes and script: with a limit of 100, nothing below is
    // done for frame 100.
    if (options_.ticks && frame() >= *options_.ticks) throw StopRun{0};
    // Takes one frame in every framesPerSecond / videoFramesPerSecond; rates of 60 and 30, for
    // example, would take the even frames. The division is in whole numbers, so the first rate has
    // to be a multiple of the second for the video to keep time with its sound.
    if (options_.videoFrames &&
        frame() % (platform::VirtualHost::framesPerSecond / videoFramesPerSecond) == 0) {
      platform::renderDisplay(machine_, display_);
      if (!options_.videoFrames->frame(display_)) {
        errors_ << "ffmpeg stopped taking the video's pictures\n";
        throw StopRun{scriptFailed};
      }
    }
    for (const auto& [tick, name] : options_.shotsAt)
      if (frame() == tick) writeShot(name);
    // With a match, machineTime_ collects the hashes instead, and writeHashes makes the same
    // choice.
    if (options_.hashes && !machineTime_ && frame() % hashEveryTicks == 0)
      hashes_.screen(frame(), replays::screenHash(machine_));
    // Without a script the run goes on until something else ends it. An empty script is not the
    // same: it falls through the loop at once and ends the run one frame later.
    if (!options_.scriptText) return;
    while (next_ < script_.commands.size()) {
      const Command& command = script_.commands[next_];
      // The start frame is taken when a command is first looked at, so waits and timeouts count
      // from the end of the command before it and not from the start of the run.
      if (!commandStarted_) {
        commandStarted_ = true;
        startFrame_ = frame();
        progress_ = 0;
      }
      // True moves on to the next command within the same frame, so two Key commands in a row
      // enter together; false leaves this command to be tried again at the next frame.
      const bool done =
          std::visit(Overloaded{
                         [&](const Wait& wait) { return frame() >= startFrame_ + wait.ticks; },
                         [&](const Key& key) {
                           press(key.key);
                           return true;
                         },
                         [&](const Type& type) {
                           // After the last key the command waits one more gap before it is done:
                           // for "ab", a enters at tick 0, b at tick 2, and the next command
                           // starts at tick 4. That keeps the following key apart from the text.
                           if (frame() < startFrame_ + progress_ * ticksBetweenTypedKeys)
                             return false;
                           if (progress_ == type.keys.size()) return true;
                           press(type.keys[progress_++]);
                           return false;
                         },
                         [&](const Shot& shot) {
                           writeShot(shot.name);
                           return true;
                         },
                         [&](const UntilText& until) {
                           // Looks before testing the time, so a text that appears just at the
                           // timeout still counts.
                           if (textVisible(until.text)) return true;
                           if (frame() >= startFrame_ + until.timeoutTicks)
                             fail("\"" + until.text + "\" did not appear within " +
                                  std::to_string(until.timeoutTicks) + " ticks");
                           return false;
                         },
                         [&](const ExpectExit& expect) {
                           // Never succeeds here, because a step means the program is still
                           // running. Success is decided in afterExit, once runProgram has
                           // returned.
                           if (frame() >= startFrame_ + expect.timeoutTicks)
                             fail("the program did not end within " +
                                  std::to_string(expect.timeoutTicks) + " ticks");
                           return false;
                         },
                     },
                     command.action);
      if (!done) return;
      ++next_;
      commandStarted_ = false;
    }
    // The game gets the rest of the frame to act on the script's last keys.
    if (!scriptEndFrame_) scriptEndFrame_ = frame() + 1;
    if (frame() >= *scriptEndFrame_) throw StopRun{0};
  }

  // The program has ended: the rest of the script can still check its status and the screen.
  int afterExit(int status) {
    // Keys, typed texts and waits that are left over are skipped, since no game is there to take
    // them. A failed check throws StopRun, which go() still catches. A status that matches the
    // script's is returned as it is, so a run that rightly expects 3 also ends with 3.
    if (!options_.scriptText) return status;
    for (; next_ < script_.commands.size(); ++next_) {
      const Action& action = script_.commands[next_].action;
      if (const auto* expect = std::get_if<ExpectExit>(&action)) {
        if (expect->status != status)
          fail("the program ended with status " + std::to_string(status) + ", not " +
               std::to_string(expect->status));
      } else if (const auto* until = std::get_if<UntilText>(&action)) {
        if (!textVisible(until->text))
          fail("the program ended before \"" + until->text + "\" appeared");
      } else if (const auto* shot = std::get_if<Shot>(&action)) {
        writeShot(shot->name);
      }
    }
    return status;
  }

  bool textVisible(const std::string& text) {
    // Only a changed screen can hold a text that was not there at the last look.
    const std::uint8_t* video = machine_.video();
    if (checkedOnce_ && text == checkedText_ &&
        std::memcmp(video, checkedVideo_.data(), checkedVideo_.size()) == 0)
      return false;
    std::memcpy(checkedVideo_.data(), video, checkedVideo_.size());
    checkedText_ = text;
    checkedOnce_ = true;
    return findText(font_, video, text).has_value();
  }

  void writeShot(const std::string& name) {
    // A relative name lands in the run's folder, an absolute one is used as it stands.
    const std::filesystem::path base = std::filesystem::path(name).is_absolute()
                                           ? std::filesystem::path(name)
                                           : options_.dir / name;
    // The state folder that takes them is made on first use.
    std::error_code error;
    std::filesystem::create_directories(base.parent_path(), error);
    // The ending is appended with += and not put in with replace_extension, which would cut a name
    // such as "round.1" down to "round" first.
    std::filesystem::path png = base, cga = base;
    png += ".png";
    cga += ".cga";
    platform::renderDisplay(machine_, display_);
    std::vector<formats::Rgb> rgb;
    rgb.reserve(std::size_t(display_.width) * platform::DisplayFrame::height);
    for (int y = 0; y < platform::DisplayFrame::height; ++y)
      for (int x = 0; x < display_.width; ++x) {
        const platform::Colour c = display_.at(x, y);
        rgb.push_back({std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
      }
    // The .cga file holds video memory byte for byte, while the PNG is the picture rendered from
    // it. A write error may show only when the stream's buffer is flushed, so the test below
    // flushes first.
    std::ofstream raw(cga, std::ios::binary);
    raw.write(reinterpret_cast<const char*>(machine_.video()), platform::videoMemoryBytes);
    if (!formats::writePng(png, display_.width, platform::DisplayFrame::height, rgb) ||
        !raw.flush())
      fail("cannot write " + png.string() + " and " + cga.string());
  }

  bool writeHashes() {
    std::ofstream out(*options_.hashes);
    out << (machineTime_ ? machineTime_->text() : hashes_.text(host_.speakerLog));
    return bool(out.flush());
  }

  bool writeAudio() {
    // Rendered after the run from the whole speaker log, up to the host's present time, so silence
    // at the end is kept.
    const auto samples = platform::renderSpeakerLog(host_.speakerLog, 0, host_.now());
    return writeWav(*options_.audio, platform::SpeakerSynth::defaultSampleRate, samples);
  }

  // The cast is not checked at run time: it relies on the recorder's host being a StampedKeysHost.
  replays::StampedKeysHost& keysHost() {
    return static_cast<replays::StampedKeysHost&>(recorder_.host());
  }

  // A replay's run and a guest's or a watcher's play on the files they were given, over the data
  // set; a host plays on its own.
  static bool onPlayback(const Options& options, const formats::Replay* replay) {
    // Static, like the two functions below, because the constructor's initialisers call it while
    // the members are still being built.
    return replay || (options.match && options.match->role() != online::Role::host);
  }
  static const std::vector<formats::ReplayFile>& playedFiles(const Options& options,
                                                             const formats::Replay* replay) {
    if (replay) return replay->files;
    if (options.match) return options.match->start().files;
    return noFiles_;
  }
  // A replay or a match brings its own start time, which overrides --start-time. The recorder and
  // the machine are both given this result, so that they agree on the clock.
  static std::uint32_t startTicks(const Options& options, const formats::Replay* replay) {
    if (replay) return replay->startTicks;
    if (options.match) return options.match->start().startTicks;
    return options.startTime;
  }

  std::chrono::steady_clock::time_point wallTime(platform::MachineTime t) const {
    return wallStart_ + std::chrono::nanoseconds(t * 1'000'000'000 / platform::pitClockHz);
  }

  void playOnline() {
    lockstep_->attach(machine_);
    lockstep_->reportSeconds(&keysHost().seconds());
    lockstep_->waitForOther = [this](platform::MachineTime innerDeadline) {
      // Out of real time there is no deadline on the wall clock to wait for, so each call waits 20
      // ms at most for a message and leaves the host's time unchanged.
      if (!options_.realTime) {
        // Virtual time stands still: the run goes on when the other machine's keys come.
        options_.waitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
        return;
      }
      options_.waitForMessage(wallTime(innerDeadline));
      // The player's own time goes on while the game waits, as a window's does.
      const auto late = std::chrono::steady_clock::now() - wallStart_;
      const auto reached =
          platform::MachineTime(std::chrono::duration_cast<std::chrono::nanoseconds>(late).count() *
                                std::int64_t(platform::pitClockHz) / 1'000'000'000);
      // Moves the host's clock to the time really reached, but not past the deadline: with a
      // deadline 100 ms away and a message after 30 ms, it advances by about 30 ms.
      host_.waitUntil(std::min(innerDeadline, reached));
    };
    lockstep_->onNotice = [this](const std::string& line) {
      // Once for each thing told, not for each second of its countdown.
      std::string gist = line;
      // With the digits gone, "10 s left" and "9 s left" are the same text and are told once. An
      // empty line replaces the remembered text, so the same notice can be told again later.
      std::erase_if(gist, [](char c) { return c >= '0' && c <= '9'; });
      if (gist == noticeGist_) return;
      noticeGist_ = gist;
      if (!line.empty()) errors_ << "scribblot-headless: " << packs::printableText(line) << "\n";
    };
    // Only noted here; go() and endOnline() read it once the game has stopped.
    lockstep_->onOver = [this](const std::string& reason) { overReason_ = reason; };
    if (options_.keyTimes) machineTime_->afterWait = [this] { noteKeyTimes(); };
  }

  // Which keys the stamps of this player's keys and the other player's keys that entered.
  void noteKeyTimes() {
    const auto now = std::chrono::steady_clock::now();
    const online_play::OnlineMatch& match = *options_.match;
    // A watcher has no keys of its own to pair with. For the two players the role is used as an
    // index, 0 or 1, and 1 - me is the other one.
    if (match.role() == online::Role::watcher) return;
    const auto me = std::uint8_t(match.role());
    const auto& own = match.keys(me).keys();
    // The two indexes only move forward and are kept between calls, so a key is written once
    // however often this runs.
    for (; stampedOwn_ < own.size() && stampedOwn_ < pressedAt_.size(); ++stampedOwn_)
      keyTimes_ << "pressed " << own[stampedOwn_].frame << " "
                << nanoseconds(pressedAt_[stampedOwn_]) << "\n";
    const auto& other = match.keys(std::uint8_t(1 - me)).keys();
    // The other player's key counts as entered when machine time has reached its frame; one that
    // has arrived early is left for a later call.
    for (; enteredOther_ < other.size() &&
           online_play::frameTime(other[enteredOther_].frame) <= keysHost().time();
         ++enteredOther_)
      keyTimes_ << "entered " << other[enteredOther_].frame << " " << nanoseconds(now) << "\n";
  }
  static long long nanoseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  }

  int endOnline(int status) {
    // The stall report and the key times come before the test for an ended match, so they are
    // written however the match went.
    if (options_.reportStalls)
      std::cout << "longest stall " << lockstep_->longestStall().count() << " ms ("
                << lockstep_->stalls() << " stalls)" << std::endl;
    if (options_.keyTimes) {
      std::ofstream out(*options_.keyTimes);
      out << "delay " << options_.match->inputDelay() << "\n" << keyTimes_.str();
      if (!out.flush()) errors_ << "cannot write " << *options_.keyTimes << "\n";
    }
    if (!overReason_) return status;
    // The reason may be the server's words: no control of theirs reaches the terminal.
    errors_ << "scribblot-headless: the match is over: " << packs::printableText(*overReason_)
            << "\n";
    return matchOver;
  }

  // playedFiles returns a reference, so the case without any files needs an object that outlives
  // the call; a temporary would dangle.
  inline static const std::vector<formats::ReplayFile> noFiles_;
  const Options& options_;
  const Script& script_;
  const formats::Replay* replay_;
  std::ostream& errors_;
  // The order from here to machine_ matters, as members are built in the order of declaration:
  // lockstep_ wraps host_, machineTime_ wraps lockstep_, recorder_ takes the outermost host and a
  // storage, and machine_ runs on what the recorder gives. Moving one above what it refers to
  // would hand it an object not yet built.
  platform::VirtualHost host_;
  platform::FolderStorage folder_;
  platform::Storage& base_;
  replays::PlaybackStorage playback_;
  std::unique_ptr<online_play::LockstepHost> lockstep_;
  std::unique_ptr<MachineTimeHashes> machineTime_;
  replays::ReplayRecorder recorder_;
  platform::Machine machine_;
  GameFont font_{};

  std::size_t next_ = 0;
  bool commandStarted_ = false;
  std::uint64_t startFrame_ = 0;
  std::size_t progress_ = 0;
  // Empty until the last command is done, then the frame at which the run stops.
  std::optional<std::uint64_t> scriptEndFrame_;

  bool checkedOnce_ = false;
  std::string checkedText_;
  std::array<std::uint8_t, platform::videoMemoryBytes> checkedVideo_{};
  platform::DisplayFrame display_;
  RunHashes hashes_;

  std::chrono::steady_clock::time_point wallStart_;
  // Set when the match ended rather than the game; it makes the exit status matchOver and keeps
  // the rest of the script from being checked.
  std::optional<std::string> overReason_;
  std::string noticeGist_;
  std::vector<std::chrono::steady_clock::time_point> pressedAt_;
  std::size_t stampedOwn_ = 0, enteredOther_ = 0;
  std::ostringstream keyTimes_;
};

}  // namespace

namespace {

// A replay as a video: played once for its sound, then again for its pictures, which go to
// ffmpeg with that sound.
int exportVideo(const Options& options, void (*entry)(), std::ostream& errors) {
  if (!options.replay) {
    errors << "--video makes a video of a replay: it needs --replay FILE\n";
    return scriptFailed;
  }
  // The process id keeps two exports running at the same time from writing to one sound file.
  const std::filesystem::path sound = std::filesystem::temp_directory_path() /
                                      ("scribblot-video-" + std::to_string(::getpid()) + ".wav");
  // Removes the sound on each way out, the early returns included. It only refers to the path,
  // which is declared before it and so lives longer.
  struct RemoveSound {
    const std::filesystem::path& file;
    ~RemoveSound() {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
    }
  } removeSound{sound};
  Options first = options;
  // Without this, run() would come straight back to exportVideo and never end; the second run
  // needs it for the same reason.
  first.video.reset();
  // The hashes are left to the second run, so the file is written once.
  first.hashes.reset();
  first.audio = sound;
  if (const int status = run(first, entry, errors); status != 0) return status;

  std::string why;
  auto encoder = VideoEncoder::start(*options.video, sound, why);
  if (!encoder) {
    errors << why << "\n";
    return 1;
  }
  Options second = options;
  second.video.reset();
  // A plain pointer: the encoder must live until the second run is over.
  second.videoFrames = encoder.get();
  const int status = run(second, entry, errors);
  // Called even after a failed run, so that the encoder is closed in any case. The run's own
  // status then goes before the encoder's 1.
  if (!encoder->finish(why)) {
    errors << why << "\n";
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace

int run(const Options& options, void (*entry)(), std::ostream& errors, std::uint64_t* ticksRun) {
  if (options.video) return exportVideo(options, entry, errors);
  Script script;
  if (options.scriptText) {
    script = parseScript(*options.scriptText);
    if (!script.error.empty()) {
      errors << script.error << "\n";
      return scriptFailed;
    }
  }
  // Lives here, like the script, because Run keeps only a pointer to it.
  std::optional<formats::Replay> replay;
  if (options.replay) {
    std::string why;
    replay = replays::readReplay(*options.replay, why);
    if (!replay) {
      errors << why << "\n";
      return replayUnplayable;
    }
  }
  auto state = std::make_unique<Run>(options, script, replay ? &*replay : nullptr, errors);
  // Checked before the game starts, so a wrong data set is told as such and not as a playback that
  // differs.
  if (const std::string problem = state->replayProblem(); !problem.empty()) {
    if (options.replay)
      errors << "replay " << options.replay->string() << ": " << problem << "\n";
    else
      errors << "cannot play the host's game: it is " << problem << "\n";
    return options.replay ? replayUnplayable : matchOver;
  }
  if (!state->loadFontIfNeeded()) return scriptFailed;
  const int status = state->go(entry);
  // Written only after a run that took place; the early returns above leave the caller's value as
  // it was.
  if (ticksRun) *ticksRun = state->ticks();
  return status;
}

// The options are written out three times, here, in helpText and in parseArguments, and nothing
// ties them together: a new one has to be added to each.
std::string_view usageLine() {
  return "usage: scribblot-headless [--dir DIR | --data DIR --state DIR] [--script FILE|-] "
         "[--ticks N] [--start-time T] [--audio FILE.wav] [--hashes FILE] [--shot-at N NAME] "
         "[--pack DIR] "
         "[--replay FILE [--video FILE.mp4]] "
         "[--host SERVER | --join LINK|CODE | --watch LINK|CODE [--server SERVER]] [--real-time] "
         "[--stalls] [--key-times FILE] [--help] [--version]";
}

std::string_view helpText() {
  return "usage: scribblot-headless [OPTION]...\n"
         "SCRIBBLOT! in virtual time, as fast as the machine can and the same way every time,\n"
         "played by a script of keys (see scribblot-headless(6)).\n"
         "\n"
         "  --dir DIR           read the data set from DIR and keep the player's files there\n"
         "  --data DIR          read the data set from DIR\n"
         "  --state DIR         keep the player's files and the screenshots in DIR\n"
         "  --script FILE       the script of keys and checks (- reads standard input)\n"
         "  --ticks N           stop after N ticks, 60 a second of game time\n"
         "  --start-time T      the BIOS clock at start, in ticks since midnight\n"
         "  --audio FILE.wav    write what the speaker played\n"
         "  --hashes FILE       write the run's screen and speaker hashes\n"
         "  --shot-at N NAME    write the screen at tick N as NAME.png and NAME.cga\n"
         "  --pack DIR          play the puzzles of the pack in DIR first\n"
         "  --replay FILE       play a replay back instead of a script, writing nothing\n"
         "  --video FILE        with --replay: write it as a video (.mp4 or .webm) by ffmpeg\n"
         "  --host SERVER       play online: open a room on SERVER (http://HOST:PORT or\n"
         "                      https://HOST) and print its codes; the script plays player 1\n"
         "  --join LINK         play online as the guest (player 2), or come back with one's\n"
         "                      own code; a bare code needs --server\n"
         "  --watch LINK        watch an online match (a bare code needs --server)\n"
         "  --server SERVER     the server of a bare code\n"
         "  --real-time         online: keep to the game's pace on the wall clock\n"
         "  --stalls            online: print the longest wait for the other player at the end\n"
         "  --key-times FILE    online: write when keys were pressed here and entered from the\n"
         "                      other machine (for the input delay's benchmark)\n"
         "  --help              show this help and end\n"
         "  --version           show the version and end\n";
}

// The parser's setters write into options and into locals of this function, so none of them holds
// its value until parse() has run. Rules about combinations are therefore checked after it, and
// the first fault found is the one reported.
std::optional<Options> parseArguments(int argc, const char* const* argv, std::ostream& errors) {
  Options options;
  std::optional<std::filesystem::path> dir;
  frontend::OptionParser parser;
  parser.path("--dir", dir, "folder");
  parser.path("--data", options.dataFolder, "folder");
  parser.path("--state", options.stateFolder, "folder");
  parser.path("--audio", options.audio, "file");
  parser.path("--pack", options.pack, "folder");
  parser.path("--hashes", options.hashes, "file");
  parser.path("--replay", options.replay, "file");
  parser.path("--video", options.video, "file");
  std::optional<std::string> host, join, watch, server;
  // Makes a setter for one optional word. The setter keeps a reference to the optional, which
  // lives until parseArguments returns.
  const auto word = [](std::optional<std::string>& into) {
    return [&into](const std::vector<std::string>& v) -> std::string {
      into = v[0];
      return {};
    };
  };
  parser.option("--host", word(host));
  parser.option("--join", word(join));
  parser.option("--watch", word(watch));
  parser.option("--server", word(server));
  parser.flag("--real-time", [&] { options.realTime = true; });
  parser.flag("--stalls", [&] { options.reportStalls = true; });
  parser.path("--key-times", options.keyTimes, "file");
  // Digits only: no sign, no space, nothing past the largest count the driver keeps.
  auto count = [](const std::string& text) -> std::optional<std::uint32_t> {
    std::uint32_t n = 0;
    // from_chars stops at the first character it cannot use, so "12x" gives 12 with end short of
    // the text; comparing end with the text's end refuses it. An empty text is an error of its
    // own.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return n;
  };
  parser.option("--ticks", [&](const auto& v) -> std::string {
    const auto n = count(v[0]);
    if (!n) return "--ticks needs a number of ticks from 0 to 4294967295";
    options.ticks = *n;
    return {};
  });
  parser.option("--start-time", [&](const auto& v) -> std::string {
    const auto n = count(v[0]);
    if (!n) return "--start-time needs a BIOS tick count";
    options.startTime = *n;
    return {};
  });
  parser.option(
      "--shot-at",
      [&](const auto& v) -> std::string {
        const auto tick = count(v[0]);
        if (!tick || v.size() < 2 || v[1].empty())
          return "--shot-at needs a tick and a name, not \"" + v[0] + "\"";
        // Appended, so each --shot-at adds a shot instead of replacing the one before.
        options.shotsAt.emplace_back(*tick, v[1]);
        return {};
      },
      2);
  parser.option("--script", [&](const auto& v) -> std::string {
    std::ostringstream text;
    if (v[0] == "-") {
      text << std::cin.rdbuf();
    } else {
      std::ifstream in{v[0]};
      if (!in) return "cannot read the script " + v[0];
      text << in.rdbuf();
    }
    // Set even when the text is empty, which step() treats differently from no script at all.
    options.scriptText = text.str();
    return {};
  });
  // Starts at the first element, so the caller passes the arguments without the program's name.
  std::vector<std::string_view> args(argv, argv + argc);
  std::string fault = parser.parse(args);
  options.request = parser.request();
  if (fault.empty() && options.replay && options.scriptText)
    fault = "a replay plays its own keys: --replay takes no --script";
  if (fault.empty())
    fault = online_socket::readOnlineRequest(host, join, watch, server, options.online);
  if (fault.empty() && options.online && (options.replay || options.pack))
    fault = "online play goes with neither --replay nor --pack";
  if (fault.empty() && !options.online &&
      (options.realTime || options.reportStalls || options.keyTimes))
    fault = "--real-time, --stalls and --key-times are for online play (--host, --join, --watch)";
  if (!fault.empty()) {
    errors << "scribblot-headless: " << fault << "\n" << usageLine() << "\n";
    return std::nullopt;
  }
  if (dir) {
    // Filled in after parsing, so --data and --state win over --dir in whatever order they were
    // given: --dir a --data b reads from b and keeps the player's files in a.
    options.dir = *dir;
    if (!options.dataFolder) options.dataFolder = dir;
    if (!options.stateFolder) options.stateFolder = dir;
  }
  return options;
}

}  // namespace headless
