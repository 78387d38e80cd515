#include "frontends/sdl/sdl_host.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

#include "formats/png.h"
#include "frontends/sdl/display_connection.h"
#include "frontends/sdl/sdl_keys.h"
#include "rules/console_font.h"

namespace sdl_frontend {

namespace {

constexpr int initialScale = 3;  // 960x720

// A remembered place is used only while some of it still lies on a screen (one may have been
// unplugged since).
bool onSomeScreen(const frontend::WindowPlace& place) {
  const SDL_Rect window{*place.x, *place.y, place.width, place.height};
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect screen, overlap;
    if (SDL_GetDisplayBounds(i, &screen) == 0 && SDL_IntersectRect(&window, &screen, &overlap) &&
        overlap.w >= 64 && overlap.h >= 64)
      return true;
  }
  return false;
}

}  // namespace

SdlHost::SdlHost()
    : audio_(clock_),
      wakeSignal_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      wakeEvent_(SDL_RegisterEvents(1)) {}

SdlHost::~SdlHost() {
  if (wakeSignal_ >= 0) ::close(wakeSignal_);
  if (lineTexture_) SDL_DestroyTexture(lineTexture_);
  picture_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlHost::open(const WindowStart& start) {
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int width = 320 * initialScale, height = 240 * initialScale;
  if (const auto& place = start.place) {
    width = place->width;
    height = place->height;
    if (place->x && onSomeScreen(*place)) {
      x = *place->x;
      y = *place->y;
    }
    // A remembered size larger than the screen (a hand-edited file) opens no larger than it,
    // rather than a window of gigabytes.
    SDL_Rect screen;
    if (SDL_GetDisplayUsableBounds(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
      width = std::min(width, screen.w);
      height = std::min(height, screen.h);
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (start.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("SCRIBBLOT!", x, y, width, height, flags);
  if (!window_) {
    std::cerr << "scribblot: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  // No smaller, so that the size kept for the next run is one the settings take.
  SDL_SetWindowMinimumSize(window_, frontend::smallestWindowWidth, frontend::smallestWindowHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::cerr << "scribblot: cannot draw in the window: " << SDL_GetError() << "\n";
    return false;
  }
  picture_ = std::make_unique<SharpPicture>(renderer_);
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
      mode.refresh_rate > 0)
    framePeriod_ = platform::pitClockHz / platform::MachineTime(mode.refresh_rate);
  displayConnection_ = displayConnection(window_);
  if (!start.fullscreen) noteWindowPlace();
  if (start.volumePercent > 0 && !audio_.open(start.volumePercent))
    std::cerr << "scribblot: no sound: " << SDL_GetError() << "\n";
  SDL_StartTextInput();
  return true;
}

void SdlHost::wake() {
  const std::uint64_t one = 1;
  if (wakeSignal_ >= 0) (void)!::write(wakeSignal_, &one, sizeof one);
  if (wakeEvent_ != Uint32(-1)) {
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
  }
}

void SdlHost::diagnostic(std::string_view line) {
  std::cerr << line << "\n" << std::flush;
}

void SdlHost::waitUntil(platform::MachineTime deadline) {
  for (;;) {
    if (eventsMayWait_) pumpEvents();
    // The game draws only between waits, so a change seen here is shown now or, when a frame
    // was shown less than a refresh ago, at the next refresh.
    const bool changeWaiting = presentIfDue();
    if (inputArrived_) {
      inputArrived_ = false;
      return;
    }
    if (now() >= deadline) return;
    platform::MachineTime wake = changeWaiting ? std::min(deadline, nextPresent_) : deadline;
    audio_.rest();
    // A screen that has stood still for a while and a card at rest: let the game's next tick
    // wait for the one after it. The ticks keep their machine times, a key still wakes the
    // game at once, and a first sound queued a tick late still starts on its time because the
    // card restarts a full delay behind the game.
    if (machine_ && !changeWaiting && audio_.resting() && now() - lastChange_ > stillScreen_)
      wake = deadline + platform::MachineTime(platform::pitClockHz / machine_->interruptRateHz());
    if (screenshot_) wake = std::min(wake, screenshotTime());
    if (displayConnection_ < 0) {
      SDL_Event event;
      const std::uint32_t wait = clock_.millisecondsUntil(wake);
      if (wait > 0 && SDL_WaitEventTimeout(&event, int(wait))) handle(event);
      continue;
    }
    // Sleep on the display connection itself: SDL's own wait reads it a dozen times a tick.
    // Everything SDL has read is handled by now, so a new event makes the connection readable.
    // SDL's other sources (the input method's messages, Ctrl-C in the terminal, devices coming
    // and going) are looked at every pumpPeriod_, a tenth of a second.
    wake = std::min(wake, lastPump_ + pumpPeriod_);
    pollfd sources[2] = {{displayConnection_, POLLIN, 0}, {wakeSignal_, POLLIN, 0}};
    const std::uint32_t wait = clock_.millisecondsUntil(wake);
    eventsMayWait_ = ::poll(sources, wakeSignal_ >= 0 ? 2 : 1, int(wait)) != 0 ||
                     now() >= lastPump_ + pumpPeriod_;
    if (sources[1].revents & POLLIN) {
      std::uint64_t count = 0;
      (void)!::read(wakeSignal_, &count, sizeof count);
      return;
    }
  }
}

void SdlHost::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  eventsMayWait_ = displayConnection_ < 0;
  lastPump_ = now();
}

void SdlHost::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw WindowClosed{};
    case SDL_KEYDOWN:
      keyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      typed(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MOVED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        noteWindowPlace();
      redraw_ = true;
      break;
    default:
      // A wake from the online connection's thread: the game looks at what came.
      if (event.type == wakeEvent_) inputArrived_ = true;
      break;
  }
}

void SdlHost::keyDown(const SDL_KeyboardEvent& key) {
  const bool alt = key.keysym.mod & KMOD_ALT;
  if (key.keysym.scancode == SDL_SCANCODE_F11 ||
      (alt && key.keysym.scancode == SDL_SCANCODE_RETURN)) {
    if (key.repeat) return;
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw_ = true;
    return;
  }
  if (const auto pc = keyWithoutText(key.keysym)) press(pc->character, pc->scanCode);
}

void SdlHost::typed(const char* text) {
  for (const platform::PcKey pc : keysOfText(text)) press(pc.character, pc.scanCode);
}

void SdlHost::press(std::uint8_t character, std::uint8_t scanCode) {
  if (keyHandler_)
    keyHandler_({character, scanCode});
  else if (machine_)
    machine_->pressKey(character, scanCode);
  inputArrived_ = true;
}

bool SdlHost::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::noteWindowPlace() {
  // Full screen has the screen's size and place, which are not the window's own.
  if (fullscreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) return;
  frontend::WindowPlace place;
  SDL_GetWindowSize(window_, &place.width, &place.height);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  place.x = x;
  place.y = y;
  windowPlace_ = place;
}

platform::MachineTime SdlHost::screenshotTime() const {
  return platform::MachineTime(screenshot_->afterSeconds * platform::pitClockHz);
}

bool SdlHost::presentIfDue() {
  if (!machine_) {
    // Before the game (an online match's lobby): the line alone, when it changes.
    if (redraw_ && lineShown_) {
      redraw_ = false;
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      drawLine();
      SDL_RenderPresent(renderer_);
      eventsMayWait_ = true;
    }
    return false;
  }
  const platform::MachineTime t = now();
  const bool screenshotDue = screenshot_ && t >= screenshotTime();
  const bool changed = redraw_ || screenshotDue || shown_.differs(*machine_);
  if (!changed) return false;
  lastChange_ = t;
  if (t < nextPresent_) return true;
  // Keep the display's cadence while frames follow each other; start afresh after a pause.
  nextPresent_ = t - nextPresent_ < framePeriod_ ? nextPresent_ + framePeriod_ : t + framePeriod_;
  present();
  return false;
}

namespace {

// The strip under the picture: a line of 8-pixel glyphs at this many output pixels a glyph row.
int lineScale(int outputHeight) {
  return std::max(1, outputHeight / 320);
}

}  // namespace

void SdlHost::showLine(const std::string& line) {
  if (!lineShown_) redraw_ = true;
  lineShown_ = true;
  if (line == line_) return;
  line_ = line;
  if (lineTexture_) SDL_DestroyTexture(lineTexture_);
  lineTexture_ = nullptr;
  lineTextureWidth_ = 0;
  // The console font's printable ASCII; anything else shows as a '?'.
  const int width = int(line_.size()) * 8;
  if (width > 0) {
    std::vector<Uint32> pixels(std::size_t(width) * 8, 0xFF000000);
    for (std::size_t i = 0; i < line_.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(line_[i]);
      const auto& glyph = rules::consoleFont[c >= 32 && c < 127 ? c - 32 : '?' - 32];
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          if (glyph[std::size_t(y)] & (0x80 >> x))
            pixels[std::size_t(y) * std::size_t(width) + i * 8 + std::size_t(x)] = 0xFFC0C0C0;
    }
    lineTexture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, 8);
    if (lineTexture_) {
      SDL_SetTextureScaleMode(lineTexture_, SDL_ScaleModeNearest);
      SDL_UpdateTexture(lineTexture_, nullptr, pixels.data(), width * 4);
      lineTextureWidth_ = width;
    }
  }
  redraw_ = true;
}

void SdlHost::drawLine() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const int scale = lineScale(height);
  const int strip = 12 * scale;
  if (!lineTexture_) return;
  // Shrunk to the window's width when it is longer.
  const int shownWidth = std::min(width, lineTextureWidth_ * scale);
  const int shownHeight =
      lineTextureWidth_ * scale > width ? 8 * width / lineTextureWidth_ : 8 * scale;
  const SDL_Rect to{(width - shownWidth) / 2, height - strip + (strip - shownHeight) / 2,
                    shownWidth, shownHeight};
  SDL_RenderCopy(renderer_, lineTexture_, nullptr, &to);
}

void SdlHost::present() {
  redraw_ = false;
  if (!machine_) return;
  shown_.take(*machine_);
  platform::renderDisplay(*machine_, frame_);
  if (lineShown_) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    picture_->keepBottom(12 * lineScale(height));
  }
  if (!picture_->draw(frame_.pixels.data(), frame_.width, platform::DisplayFrame::height)) return;
  if (lineShown_) drawLine();
  // Read back before presenting: afterwards the back buffer's contents are undefined.
  if (screenshot_ && now() >= screenshotTime()) takeScreenshot();
  SDL_RenderPresent(renderer_);
  // Presenting talks to the display, and events that came with its replies wait in SDL's
  // queue rather than on the connection.
  eventsMayWait_ = true;
}

void SdlHost::takeScreenshot() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  std::vector<Uint32> pixels(std::size_t(width) * height);
  int status = 1;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           width * 4) == 0) {
    std::vector<formats::Rgb> rgb;
    rgb.reserve(pixels.size());
    for (Uint32 p : pixels) rgb.push_back({Uint8(p >> 16), Uint8(p >> 8), Uint8(p)});
    if (formats::writePng(screenshot_->file, width, height, rgb)) status = 0;
  }
  if (status) std::cerr << "scribblot: cannot write " << screenshot_->file << "\n";
  screenshot_.reset();
  throw platform::ProgramExit{status};
}

}  // namespace sdl_frontend
