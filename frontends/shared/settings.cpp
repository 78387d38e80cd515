/*
 * Turns the player's settings into text and back, and keeps that text in a file from one run to
 * the next. loadSettings reads the file up to a size limit and hands the text to parseSettings,
 * which stops at the first line it cannot take and gives plain defaults with a reason, never a mix
 * of read and default values. saveSettings gets its text from formatSettings, in the form
 * parseSettings reads, and swaps it in by a rename. No state is kept between calls.
 */
#include "frontends/shared/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

namespace frontend {

namespace {

constexpr int maxWindowSide = 16384;
constexpr int maxWindowPosition = 65536;
// A few short lines; anything much longer is not a settings file.
constexpr std::size_t maxSettingsBytes = 64 * 1024;

// A carriage return counts as blank, so a file with CRLF line ends reads the same. The result is a
// view into s and lives no longer than its text.
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == s.npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<bool> yesNo(std::string_view value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

// A whole decimal number in [low, high] at the start of text; text moves past it.
std::optional<int> number(std::string_view& text, int low, int high) {
  int n = 0;
  // from_chars stops at the first character that is not a digit, which lets a line be read in
  // pieces: of "960x720" it takes 960 and leaves "x720". A number too big for int is an error, and
  // on a refusal text stays where it was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || n < low || n > high) return std::nullopt;
  text.remove_prefix(std::size_t(end - text.data()));
  return n;
}

// Takes the text from left to right: "960x720+120-80" gives width 960, height 720, x 120 and y
// -80, while "960x720" alone leaves the position unset.
std::optional<WindowPlace> windowPlace(std::string_view text) {
  WindowPlace place;
  const auto width = number(text, 1, maxWindowSide);
  if (!width || !text.starts_with('x')) return std::nullopt;
  text.remove_prefix(1);
  const auto height = number(text, 1, maxWindowSide);
  if (!height) return std::nullopt;
  place.width = *width;
  place.height = *height;
  if (text.empty()) return place;
  // The position follows as +X+Y, either part negative as -N on a screen left or above.
  auto coordinate = [&]() -> std::optional<int> {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    // from_chars would accept a minus of its own, so without this test "+-0" would pass as 0.
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    const auto n = number(text, 0, maxWindowPosition);
    if (!n) return std::nullopt;
    return negative ? -*n : *n;
  };
  // Each call uses up its part of text, so x has to be read before y.
  place.x = coordinate();
  place.y = coordinate();
  if (!place.x || !place.y || !text.empty()) return std::nullopt;
  return place;
}

}  // namespace

ReadSettings parseSettings(std::string_view text) {
  Settings settings;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    // A last line without a newline works too: end is npos, substr takes all that is left, and
    // text then becomes empty.
    const std::string_view line = trim(text.substr(0, end));
    text = end == text.npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and remarks are skipped, so the number in a message matches the
    // one an editor shows.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    auto damaged = [&](const std::string& why) {
      return ReadSettings{Settings{}, "line " + std::to_string(lineNumber) + ": " + why};
    };
    const auto equals = line.find('=');
    if (equals == line.npos) return damaged("not a setting (name = value)");
    const std::string name(trim(line.substr(0, equals)));
    const std::string_view value = trim(line.substr(equals + 1));
    if (name == "fullscreen" || name == "mute") {
      const auto flag = yesNo(value);
      if (!flag) return damaged(name + " must be yes or no");
      (name == "fullscreen" ? settings.fullscreen : settings.mute) = *flag;
    } else if (name == "volume") {
      std::string_view rest = value;
      const auto percent = number(rest, 0, 100);
      // Something left over is refused as well: "80%" reads as 80 but leaves "%".
      if (!percent || !rest.empty()) return damaged("volume must be a whole number from 0 to 100");
      settings.volumePercent = *percent;
    } else if (name == "window") {
      const auto place = windowPlace(value);
      if (!place) return damaged("window must be WIDTHxHEIGHT or WIDTHxHEIGHT+X+Y");
      // windowPlace accepts sides from 1 up, so the lower limit is applied here: 300x240 is well
      // formed but refused, as 300 is below 320.
      if (place->width < smallestWindowWidth || place->height < smallestWindowHeight)
        return damaged("the window " + std::to_string(place->width) + "x" +
                       std::to_string(place->height) + " is smaller than the game's picture, " +
                       std::to_string(smallestWindowWidth) + "x" +
                       std::to_string(smallestWindowHeight));
      settings.window = place;
    } else {
      return damaged("unknown setting \"" + name + "\"");
    }
  }
  // A setting that is not named keeps its default, and one named twice keeps the later value.
  return {settings, {}};
}

std::string formatSettings(const Settings& settings) {
  std::ostringstream out;
  out << "# SCRIBBLOT! settings, written when the game ends. A command-line option wins for\n"
         "# the run it is given to.\n";
  out << "fullscreen = " << (settings.fullscreen ? "yes" : "no") << "\n";
  if (const auto& w = settings.window) {
    out << "window = " << w->width << "x" << w->height;
    // The sign is written apart from the size of the number because a positive part needs its "+"
    // to be read back: 120 and -80 become "+120-80".
    if (w->x && w->y)
      out << (*w->x < 0 ? "-" : "+") << std::abs(*w->x) << (*w->y < 0 ? "-" : "+")
          << std::abs(*w->y);
    out << "\n";
  }
  out << "volume = " << settings.volumePercent << "\n";
  out << "mute = " << (settings.mute ? "yes" : "no") << "\n";
  return out.str();
}

ReadSettings loadSettings(const std::filesystem::path& file) {
  // Opened without waiting, so that a FIFO in its place cannot hold the start.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    std::error_code ec;
    // Only a file known to be absent counts as a first run. One that exists but will not open, or
    // whose presence cannot be determined, is reported.
    if (!std::filesystem::exists(file, ec) && !ec) return {};
    return {Settings{}, "cannot be read"};
  }
  struct stat info {};
  std::string text;
  const char* damage = nullptr;
  // Asks about the open descriptor rather than the path, so the file tested is the one that is
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) damage = "is not a regular file";
  for (char block[4096]; !damage;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) damage = "cannot be read";
    if (n <= 0) break;
    text.append(block, std::size_t(n));
    if (text.size() > maxSettingsBytes) damage = "is far too long";
  }
  ::close(fd);
  if (damage) return {Settings{}, damage};
  return parseSettings(text);
}

bool saveSettings(const std::filesystem::path& file, const Settings& settings, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::string text = formatSettings(settings);
  std::filesystem::path temporary = file;
  // The temporary file stands in the same folder because rename cannot move a file across file
  // systems.
  temporary += ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool written = fd >= 0;
  for (std::size_t done = 0; written && done < text.size();) {
    // write may take only part of the text, so the loop goes on from done.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += std::size_t(n);
  }
  // Durable before the rename, so a crash leaves the old file or the new one, never half of one.
  written = written && ::fsync(fd) == 0;
  // Kept before close, which may change errno.
  const int savedErrno = errno;
  if (fd >= 0) ::close(fd);
  if (written && ::rename(temporary.c_str(), file.c_str()) == 0) return true;
  error = "cannot write " + file.string() + ": " + std::strerror(written ? errno : savedErrno);
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace frontend
