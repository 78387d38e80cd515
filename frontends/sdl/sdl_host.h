#pragma once
// The game in a window on the wall clock: the Host that the SDL front end gives the machine.
// One thread runs the game; waitUntil pumps the window's events, presents a frame whenever one
// is due and sleeps until the deadline or input.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontends/sdl/audio_output.h"
#include "frontends/sdl/sharp_picture.h"
#include "frontends/sdl/wall_clock.h"
#include "frontends/shared/command_line.h"
#include "frontends/shared/settings.h"
#include "hosting/display.h"
#include "platform/machine.h"
#include "platform/pc_keys.h"

namespace sdl_frontend {

// Thrown through the game when the window is closed (or Ctrl-C reaches the terminal).
struct WindowClosed {};

// How the window starts.
struct WindowStart {
  bool fullscreen = false;
  std::optional<frontend::WindowPlace> place;  // none: the first size, centred
  int volumePercent = 100;                     // 0: no sound device at all
};

class SdlHost : public platform::Host {
 public:
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // False, with SDL's reason on standard error, when no window can be opened.
  bool open(const WindowStart& start);
  void attach(platform::Machine& machine) { machine_ = &machine; }
  // The player's keys go here instead of into the machine (while a replay is watched).
  void divertKeys(std::function<void(platform::PcKey)> handler) {
    keyHandler_ = std::move(handler);
  }
  void setTitle(const char* title) { SDL_SetWindowTitle(window_, title); }
  // Keeps a strip under the picture for a line of text (online play: what the player is told,
  // which full screen shows too), and sets its line (empty: none).
  void showLine(const std::string& line);
  // Ends the wait under way (or the next) early, from any thread: a message from the online
  // server has come.
  void wake();
  // Writes what the window shows after that long, then ends the program (status 0).
  void requestScreenshot(frontend::ScreenshotRequest request) { screenshot_ = std::move(request); }

  // What to keep for the next run: full screen or not now, and the place the window last had
  // while it was not full screen.
  bool fullscreen() const;
  std::optional<frontend::WindowPlace> windowPlace() const { return windowPlace_; }

  platform::MachineTime now() override { return clock_.now(); }
  void waitUntil(platform::MachineTime deadline) override;
  void speakerChanged(const platform::SpeakerChange& change) override { audio_.push(change); }
  void diagnostic(std::string_view line) override;

 private:
  void pumpEvents();
  void handle(const SDL_Event& event);
  void keyDown(const SDL_KeyboardEvent& key);
  void typed(const char* text);
  void press(std::uint8_t character, std::uint8_t scanCode);
  // Presents a changed display when a frame is due; true when a change waits for the next.
  bool presentIfDue();
  platform::MachineTime screenshotTime() const;
  void present();
  void takeScreenshot();
  void drawLine();
  void noteWindowPlace();

  WallClock clock_;
  AudioOutput audio_;
  platform::Machine* machine_ = nullptr;
  std::function<void(platform::PcKey)> keyHandler_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SharpPicture> picture_;  // the display, drawn sharp
  bool lineShown_ = false;                 // the strip under the picture is kept
  std::string line_;
  SDL_Texture* lineTexture_ = nullptr;  // line_ in the console font, one texel a pixel
  int lineTextureWidth_ = 0;

  platform::DisplayFrame frame_;
  platform::ShownScreen shown_;
  bool redraw_ = true;
  bool inputArrived_ = false;
  int displayConnection_ = -1;
  int wakeSignal_ = -1;   // an eventfd that wake() makes readable
  Uint32 wakeEvent_ = 0;  // SDL's event for a wait on SDL's own queue
  bool eventsMayWait_ = true;
  platform::MachineTime lastPump_ = 0;
  static constexpr platform::MachineTime pumpPeriod_ = platform::pitClockHz / 10;
  platform::MachineTime lastChange_ = 0;  // when the display last changed
  static constexpr platform::MachineTime stillScreen_ = platform::pitClockHz / 2;
  platform::MachineTime nextPresent_ = 0;
  platform::MachineTime framePeriod_ = platform::pitClockHz / 60;
  std::optional<frontend::ScreenshotRequest> screenshot_;
  std::optional<frontend::WindowPlace> windowPlace_;
};

}  // namespace sdl_frontend
