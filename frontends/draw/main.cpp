// scribblot-draw: the puzzle maker in a window. `scribblot-draw --help` lists the options.
//
// The window follows the game's: a 4:3 picture kept sharp (frontends/sdl/sharp_picture.h), full
// screen with F11 or Alt+Enter. The maker itself (pad, fields, limits, preview) is the window-
// less model in tools/maker; this file only hands it the mouse, the keys and the time.
#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "formats/png.h"
#include "frontends/draw/game_preview.h"
#include "frontends/sdl/sharp_picture.h"
#include "frontends/sdl/video_start.h"
#include "frontends/shared/command_line.h"
#include "frontends/shared/game_folders.h"
#include "frontends/shared/option_parser.h"
#include "hosting/display.h"
#include "tools/maker/maker_view.h"

namespace {

using puzzlemaker::makerHeight;
using puzzlemaker::MakerKey;
using puzzlemaker::makerWidth;

constexpr std::string_view help =
    "usage: scribblot-draw [OPTION]... [PACK_DIR]\n"
    "The SCRIBBLOT! puzzle maker: draw puzzles with the mouse and keep them in a pack, a folder\n"
    "in the game's puzzle source format that `scribblot --pack PACK_DIR` plays.\n"
    "\n"
    "  PACK_DIR                   the pack to open and save (default: my-pack)\n"
    "  --fullscreen               start in full screen (Alt+Enter or F11 switches)\n"
    "  --data DIR                 take the sketch pad and the font from the game's data set in "
    "DIR\n"
    "  --screenshot-after S FILE  write the window to FILE (PNG) after S seconds, then end\n"
    "  --help                     show this help and end\n"
    "  --version                  show the version and end\n";

constexpr std::string_view usage =
    "usage: scribblot-draw [--fullscreen] [--data DIR] [--screenshot-after S FILE] [--help] "
    "[--version] [PACK_DIR]";

struct Options {
  frontend::OptionParser::Request request = frontend::OptionParser::Request::run;
  std::filesystem::path pack = "my-pack";
  std::optional<std::filesystem::path> data;
  bool fullscreen = false;
  std::optional<frontend::ScreenshotRequest> screenshot;
};

// The options, or nothing when the command line is wrong (said on standard error).
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  frontend::OptionParser parser;
  // The setters given to the parser hold references to o, so parsing has to finish in this
  // function, before o is returned.
  parser.flag("--fullscreen", [&] { o.fullscreen = true; });
  parser.path("--data", o.data, "folder");
  parser.option(
      "--screenshot-after",
      [&](const auto& v) { return frontend::readScreenshotRequest(v, o.screenshot); }, 2);
  parser.words("PACK_DIR", 1, [&](const auto& v) -> std::string {
    if (!v.empty()) o.pack = v[0];
    return {};
  });
  const std::string fault = parser.parse(std::vector<std::string_view>(argv + 1, argv + argc));
  // Set by parse(), so it is read after it. A fault still wins: with one, the request is never
  // looked at.
  o.request = parser.request();
  if (!fault.empty()) {
    std::cerr << "scribblot-draw: " << fault << "\n" << usage << "\n";
    return std::nullopt;
  }
  return o;
}

// Ctrl combinations go by the key's symbol, so they follow the letters of the keyboard layout; the
// other keys go by scan code, their place on the keyboard. Keys that give text yield nothing here
// and reach the session through SDL_TEXTINPUT.
std::optional<MakerKey> makerKey(const SDL_Keysym& key) {
  const bool ctrl = key.mod & KMOD_CTRL;
  if (ctrl) {
    switch (key.sym) {
      case SDLK_s:
        return MakerKey::save;
      case SDLK_z:
        return (key.mod & KMOD_SHIFT) ? MakerKey::redo : MakerKey::undo;
      case SDLK_y:
        return MakerKey::redo;
      default:
        // Stops here instead of falling through to the second switch, so that Ctrl+Left, for
        // example, is not taken for a plain Left.
        return std::nullopt;
    }
  }
  switch (key.scancode) {
    case SDL_SCANCODE_TAB:
      return MakerKey::tab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return MakerKey::enter;
    case SDL_SCANCODE_BACKSPACE:
      return MakerKey::backspace;
    case SDL_SCANCODE_ESCAPE:
      return MakerKey::escape;
    case SDL_SCANCODE_DELETE:
      return MakerKey::del;
    case SDL_SCANCODE_LEFT:
      return MakerKey::left;
    case SDL_SCANCODE_RIGHT:
      return MakerKey::right;
    case SDL_SCANCODE_UP:
      return MakerKey::up;
    case SDL_SCANCODE_DOWN:
      return MakerKey::down;
    case SDL_SCANCODE_PAGEUP:
      return MakerKey::pageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return MakerKey::pageDown;
    case SDL_SCANCODE_F2:
      return MakerKey::kind;
    case SDL_SCANCODE_F3:
      return MakerKey::categoryDown;
    case SDL_SCANCODE_F4:
      return MakerKey::categoryUp;
    case SDL_SCANCODE_F6:
      return MakerKey::newPuzzle;
    case SDL_SCANCODE_F7:
      return MakerKey::removePuzzle;
    case SDL_SCANCODE_F8:
      return MakerKey::clearPicture;
    case SDL_SCANCODE_F9:
      return MakerKey::previousPicture;
    case SDL_SCANCODE_F10:
      return MakerKey::nextPicture;
    default:
      return std::nullopt;
  }
}

// Owns the window, the renderer and the picture, and only refers to the session and the assets,
// which must outlive it. Call open() first and run() only if it succeeded: the drawing code uses
// the renderer and the picture without testing them.
class MakerWindow {
 public:
  MakerWindow(puzzlemaker::MakerSession& session, const puzzletool::ReviewAssets& assets,
              std::filesystem::path data)
      : session_(session), assets_(assets), data_(std::move(data)) {}
  // The picture was made on the renderer, so it has to go before it; left to the member's own
  // destructor it would go after. The pointers start as null, so this also cleans up after an
  // open() that failed halfway.
  ~MakerWindow() {
    picture_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  // On false, SDL_GetError() still tells the reason, and whatever was already made is left to the
  // destructor.
  bool open(bool fullscreen) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("SCRIBBLOT! puzzle maker", SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, 960, 720, flags);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // A display without an accelerated driver still gets a window, drawn in software.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    picture_ = std::make_unique<sdl_frontend::SharpPicture>(renderer_);
    // Turns on the SDL_TEXTINPUT events from which both handle() and the preview's host take typed
    // characters.
    SDL_StartTextInput();
    return true;
  }

  // Runs until the window is closed; with a screenshot due, until it is written (in the
  // preview too).
  int run(const std::optional<frontend::ScreenshotRequest>& screenshot) {
    screenshot_ = screenshot;
    start_ = SDL_GetTicks64();
    try {
      for (;;) {
        SDL_Event event;
        // Empties the queue before drawing once, so a burst of mouse movement costs one redraw
        // instead of one for each event.
        while (SDL_PollEvent(&event))
          if (!handle(event)) return 0;
        show(renderMaker());
        // With a null pointer the event stays in the queue for the next round's poll. The 100 ms
        // limit keeps the loop turning without input, so a due screenshot is noticed.
        SDL_WaitEventTimeout(nullptr, 100);
      }
    } catch (const ScreenshotTaken& taken) {
      return taken.status;
    }
  }

 private:
  // A window position as a pixel of the maker's screen.
  std::pair<int, int> canvas(int x, int y) {
    // Mouse positions come in window units and the picture's rectangle in output pixels, which
    // differ on high-density displays: with a 960-unit window and 1920 pixels of output, x = 480
    // is pixel 960. That pixel is then scaled from the rectangle to the maker's screen. Positions
    // in the border beside the picture can give coordinates outside the screen. The max() calls
    // avoid a division by zero.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const SDL_Rect d = picture_->destination(makerWidth, makerHeight);
    const double px = double(x) * ow / std::max(ww, 1), py = double(y) * oh / std::max(wh, 1);
    return {int((px - d.x) * makerWidth / std::max(d.w, 1)),
            int((py - d.y) * makerHeight / std::max(d.h, 1))};
  }

  // Returns false when the window is to close, which ends run() with status 0.
  bool handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        // Unsaved changes: the maker asks first.
        return !session_.requestClose();
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          auto [x, y] = canvas(e.button.x, e.button.y);
          session_.mouseDown(x, y, shiftHeld_ || (SDL_GetModState() & KMOD_SHIFT));
        }
        break;
      // Sent whether or not a button is down, so it is the session that tells drawing from mere
      // pointing.
      case SDL_MOUSEMOTION: {
        auto [x, y] = canvas(e.motion.x, e.motion.y);
        session_.mouseMove(x, y);
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          auto [x, y] = canvas(e.button.x, e.button.y);
          session_.mouseUp(x, y);
        }
        break;
      case SDL_TEXTINPUT:
        // Passes printable ASCII only. The bytes of a longer UTF-8 character fail the test whether
        // char is signed (negative, below 32) or unsigned (128 and up).
        for (const char* c = e.text.text; *c; ++c)
          if (*c >= 32 && *c < 127) session_.typed(*c);
        break;
      case SDL_KEYUP:
        if (e.key.keysym.scancode == SDL_SCANCODE_LSHIFT ||
            e.key.keysym.scancode == SDL_SCANCODE_RSHIFT)
          shiftHeld_ = false;
        break;
      case SDL_KEYDOWN:
        // Shift is followed by its own key events: some displays report no modifiers to a
        // pointer that has just come into the window.
        if (e.key.keysym.scancode == SDL_SCANCODE_LSHIFT ||
            e.key.keysym.scancode == SDL_SCANCODE_RSHIFT)
          shiftHeld_ = true;
        // Tested before makerKey, which would turn Alt+Enter into a plain Enter for the session.
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
            ((e.key.keysym.mod & KMOD_ALT) && e.key.keysym.scancode == SDL_SCANCODE_RETURN)) {
          const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (e.key.keysym.scancode == SDL_SCANCODE_F5) {
          // The whole preview runs inside this one event; meanwhile its host polls the window's
          // events itself, and this function sees none of them.
          return preview();
        } else if (auto k = makerKey(e.key.keysym)) {
          session_.key(*k);
          // A key can be the answer to the question that an earlier requestClose() raised, so the
          // result is checked after each key.
          if (session_.closeConfirmed()) return false;
        }
        break;
      default:
        break;
    }
    return true;
  }

  // The puzzle in the game's own turn, over the pad; false when the window is to close.
  bool preview() {
    // The callback draws a fresh maker's screen each time and lays the game's picture over it. If
    // show() throws for a screenshot, the exception passes through playPreview, which catches only
    // its own LeavePreview, and ends in run().
    const auto end = draw_frontend::playPreview(
        session_.editor().puzzle(), data_, [this](const platform::Machine& machine) {
          std::vector<Uint32> pixels = renderMaker(true);
          platform::DisplayFrame frame;
          platform::renderDisplay(machine, frame);
          // The game's screen has the maker's pixels: its 320 x 200 at the top left.
          for (int y = 0; y < platform::DisplayFrame::height; ++y)
            for (int x = 0; x < 320; ++x)
              pixels[std::size_t(y) * makerWidth + x] =
                  0xFF000000u | frame.at(x * frame.width / 320, y);
          show(pixels);
        });
    // The report may have several lines, and the note gets the last one. Trailing newlines go
    // first, or the last line would be empty: "a\nb\n" becomes "a\nb" and then "b".
    std::string problem = end.problem;
    while (!problem.empty() && problem.back() == '\n') problem.pop_back();
    if (auto line = problem.rfind('\n'); line != std::string::npos) problem.erase(0, line + 1);
    session_.note(problem.empty() ? "" : "NO PREVIEW: " + problem);
    // Keys typed into the game stay there.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    // Closing the window during a preview goes through the same question about unsaved changes as
    // closing it while drawing. After F5 or the turn's end, requestClose() is not called at all.
    return !end.windowClosed || !session_.requestClose();
  }

  // The maker's screen in the game's colours; for the preview, its keys give way to a line
  // about the preview.
  std::vector<Uint32> renderMaker(bool previewing = false) {
    formats::Bitmap screen = puzzlemaker::renderMaker(session_, assets_);
    if (previewing) {
      // Blanks everything below the pad, so the two labels do not land on the maker's key help.
      for (int y = puzzlemaker::padRows; y < makerHeight; ++y)
        for (int x = 0; x < makerWidth; ++x) screen.set(x, y, 0);
      puzzletool::drawLabel(screen, assets_, 4, 220, "THE PUZZLE IN THE GAME'S OWN TURN", 1, 0);
      puzzletool::drawLabel(screen, assets_, 4, 232, "F5: BACK TO DRAWING", 1, 0);
    }
    const auto palette = platform::graphicsPalette(0x30);  // the game's colours
    // The bitmap holds palette indexes; each becomes an opaque ARGB pixel, the format that
    // picture_->draw is given.
    std::vector<Uint32> pixels(screen.pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i)
      pixels[i] = 0xFF000000u | palette[screen.pixels[i]];
    return pixels;
  }

  // Thrown once the screenshot is written, through the preview's game too.
  struct ScreenshotTaken {
    int status;
  };

  // Both the maker's loop and the preview draw through here, so this one place notices a due
  // screenshot in either. The time counts from the start of run(): 2 seconds are due at 2000 ms.
  void show(const std::vector<Uint32>& pixels) {
    picture_->draw(pixels.data(), makerWidth, makerHeight);
    // Read back before presenting: afterwards the back buffer's contents are undefined.
    if (screenshot_ && SDL_GetTicks64() - start_ >= Uint64(screenshot_->afterSeconds * 1000))
      throw ScreenshotTaken{writeScreenshot(screenshot_->file)};
    SDL_RenderPresent(renderer_);
  }

  // Returns the program's exit status. The size is the renderer's output in real pixels, so on a
  // high-density display the image is larger than the window's nominal size.
  int writeScreenshot(const std::filesystem::path& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    std::vector<Uint32> pixels(std::size_t(w) * h);
    // Stays empty when the pixels cannot be read, which leads to the same message as a failed
    // write. A pixel of 0xFF112233 is split into 0x11, 0x22 and 0x33; the alpha is dropped.
    std::vector<formats::Rgb> rgb;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) ==
        0)
      for (Uint32 p : pixels) rgb.push_back({Uint8(p >> 16), Uint8(p >> 8), Uint8(p)});
    if (rgb.empty() || !formats::writePng(file, w, h, rgb)) {
      std::cerr << "scribblot-draw: cannot write " << file << "\n";
      return 1;
    }
    return 0;
  }

  puzzlemaker::MakerSession& session_;
  const puzzletool::ReviewAssets& assets_;
  std::filesystem::path data_;
  std::optional<frontend::ScreenshotRequest> screenshot_;
  Uint64 start_ = 0;
  // Combined with SDL's own modifier state on a click: either one is enough to count as Shift.
  bool shiftHeld_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<sdl_frontend::SharpPicture> picture_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) return frontend::badCommandLine;
  if (options->request == frontend::OptionParser::Request::help) {
    std::cout << help;
    return 0;
  }
  if (options->request == frontend::OptionParser::Request::version) {
    std::cout << "scribblot-draw " SCRIBBLOT_VERSION "\n";
    return 0;
  }
  const auto folders =
      frontend::chooseFolders(options->data, std::nullopt, frontend::executableFolder(),
                              frontend::Environment::ofProcess());
  // The assets and the session are declared before the window, which keeps references to them, so
  // they are destroyed after it.
  const puzzletool::ReviewAssets assets = puzzletool::loadReviewAssets(folders.data);
  puzzlemaker::MakerSession session(options->pack);

  if (const auto problem = sdl_frontend::startVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
    std::cerr << "scribblot-draw: " << *problem << "\n";
    return 1;
  }
  // Stays 1 when the window cannot be opened. The inner block ends the window's life before
  // SDL_Quit, since its destructor still calls SDL to free the renderer and the window.
  int status = 1;
  {
    MakerWindow window(session, assets, folders.data);
    if (window.open(options->fullscreen))
      status = window.run(options->screenshot);
    else
      std::cerr << "scribblot-draw: cannot open a window: " << SDL_GetError() << "\n";
  }
  SDL_Quit();
  return status;
}
