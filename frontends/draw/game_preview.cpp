/*
 * Plays one puzzle in the game's own turn, with the wall clock as the machine's time. playPreview
 * saves the puzzle as a pack in a temporary folder, prepares it, lays its storage over the data
 * folder and runs the turn on a machine built on PreviewHost. When the game waits, that host turns
 * window events into keys and passes the screen to the caller's show function. Leaving early is an
 * exception that unwinds through the running game to playPreview, which reports how the preview
 * ended.
 */
#include "frontends/draw/game_preview.h"

#include <unistd.h>

#include <iostream>
#include <optional>
#include <sstream>

#include "frontends/packs/pack_preparation.h"
#include "frontends/sdl/sdl_keys.h"
#include "hosting/program_run.h"
#include "hosting/state_over_data_storage.h"
#include "platform/host.h"
#include "program/turn_preview.h"
#include "tools/maker/pack_save.h"
#include "tools/maker/puzzle_pack.h"

namespace draw_frontend {
namespace {

namespace fs = std::filesystem;

// Thrown through the game when the preview is left before the turn ends.
struct LeavePreview {
  bool windowClosed = false;
};

// The machine's time is the wall clock's; waiting pumps the window's events into the game's
// keyboard and shows its screen.
class PreviewHost : public platform::Host {
 public:
  explicit PreviewHost(const std::function<void(const platform::Machine&)>& show)
      : show_(show), start_(SDL_GetPerformanceCounter()) {}

  void attach(platform::Machine& machine) { machine_ = &machine; }

  platform::MachineTime now() override {
    // The product is taken in double: with a 1 GHz counter, a 64-bit integer product would
    // overflow after about four hours.
    const Uint64 elapsed = SDL_GetPerformanceCounter() - start_;
    return platform::MachineTime(double(elapsed) * platform::pitClockHz /
                                 double(SDL_GetPerformanceFrequency()));
  }

  void waitUntil(platform::MachineTime deadline) override {
    // handle stands first in the || below, so it runs for each queued event; the other way round,
    // events after the first key would be dropped.
    bool input = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) input = handle(event) || input;
    if (machine_ && SDL_GetTicks64() >= nextShow_) {
      show_(*machine_);
      nextShow_ = SDL_GetTicks64() + 16;
    }
    if (input) return;
    const platform::MachineTime t = now();
    if (t >= deadline) return;
    // Rounds down: at the PC timer's 1.19 MHz, 1000 cycles are 0.84 ms, so ms is 0 and the call
    // returns without sleeping.
    const int ms = int((deadline - t) * 1000 / platform::pitClockHz);
    if (ms > 0 && SDL_WaitEventTimeout(&event, std::min(ms, 16))) handle(event);
  }

  void diagnostic(std::string_view line) override { std::cerr << line << "\n"; }

 private:
  // True when a key went to the game.
  bool handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) throw LeavePreview{true};
    if (!machine_) return false;
    if (event.type == SDL_KEYDOWN) {
      if (event.key.keysym.scancode == SDL_SCANCODE_F5) throw LeavePreview{false};
      if (const auto key = sdl_frontend::keyWithoutText(event.key.keysym)) return press(*key);
      return false;
    }
    if (event.type == SDL_TEXTINPUT) {
      bool any = false;
      for (const platform::PcKey key : sdl_frontend::keysOfText(event.text.text)) any = press(key);
      return any;
    }
    return false;
  }
  bool press(platform::PcKey key) {
    machine_->pressKey(key.character, key.scanCode);
    return true;
  }

  const std::function<void(const platform::Machine&)>& show_;
  const Uint64 start_;
  Uint64 nextShow_ = 0;
  // Null until attach, because the machine's constructor needs the host first. Until then a quit
  // event still ends the preview, but keys are ignored.
  platform::Machine* machine_ = nullptr;
};

// A folder of its own for one preview, gone afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder()
      : path_(fs::temp_directory_path() /
              ("scribblot-draw-preview-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left, so that its files cannot mix
    // with this preview's.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

PreviewEnd playPreview(const puzzlemaker::MakerPuzzle& puzzle, const fs::path& data,
                       const std::function<void(const platform::Machine&)>& show) {
  // Declared first and so destroyed last, after the storage and the machine that work on files
  // inside it.
  TemporaryFolder work;
  const fs::path pack = work.path() / "preview";
  const puzzlemaker::SaveResult saved = puzzlemaker::savePack({{puzzle}}, pack);
  if (!saved.error.empty()) return {false, saved.error};
  if (!saved.drafts.empty()) return {false, "only a playable puzzle can be previewed"};
  std::ostringstream problems;
  const auto prepared = packs::preparePack(pack, data, work.path() / "state", problems);
  if (!prepared) return {false, problems.str()};
  if (!packs::leaveFirstPuzzlesUnplayed(*prepared)) return {false, "cannot mark the puzzles"};

  platform::StateOverDataStorage base(data, work.path() / "state");
  packs::PackStorage storage(base, *prepared);
  PreviewHost host(show);
  platform::Machine machine(host, storage.storage());
  host.attach(machine);
  PreviewEnd end;
  try {
    // The quit box of the game ends the preview, as leaving it does.
    platform::runProgram(
        machine, puzzle.kind == puzzlemaker::PuzzleKind::speed ? +[] { previewTurn(true); }
                                                               : +[] { previewTurn(false); });
  } catch (const LeavePreview& leave) {
    end.windowClosed = leave.windowClosed;
  }
  return end;
}

}  // namespace draw_frontend
