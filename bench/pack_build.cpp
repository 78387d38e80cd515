// The pack benchmark: makes the costliest packs we can think of, within the limits of a pack
// and a little past them, and has each built as the game builds a pack at start, in a process
// of its own, reporting its wall time and its peak memory. Fails when the slowest takes more
// than 2 seconds or the largest more than 200 MB.
//
//   scribblot-pack-bench [--keep DIR]    (DIR keeps the packs; by default a temporary folder)

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/packs/pack_preparation.h"
#include "puzzle_builder/source_limits.h"

namespace fs = std::filesystem;

namespace {

using puzzletool::maxBuildPoints;
using puzzletool::maxPuzzlePoints;

constexpr double secondsTarget = 2;
constexpr double megabytesTarget = 200;

using Files = std::vector<std::pair<std::string, std::string>>;

struct Pack {
  std::string name;
  std::string what;
  Files files;
};

std::mt19937 randomness(2027);

double randomIn(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(randomness);
}

std::string svg(const std::string& body) {
  return "<svg viewBox=\"0 0 24 24\">" + body + "</svg>\n";
}

// Strokes of `points` points each, scattered over the icon's box: they draw too long until the
// build has shrunk them far, so it tries every size.
std::string scatteredStrokes(int strokes, int points) {
  std::ostringstream out;
  out.precision(3);
  for (int s = 0; s < strokes; ++s) {
    out << "<polyline points=\"";
    double x = randomIn(0, 24), y = randomIn(0, 24);
    for (int p = 0; p < points; ++p)
      out << (x + randomIn(-3, 3)) << ',' << (y + randomIn(-3, 3)) << ' ';
    out << "\"/>";
  }
  return svg(out.str());
}

// Clusters of points that all fall on one pixel, far apart: few pixels and many points, and
// the jumps between them too long to draw in time at any size.
std::string clusters(int count, int points) {
  std::ostringstream out;
  out.precision(4);
  out << "<path d=\"";
  for (int c = 0; c < count; ++c) {
    out << 'M' << c % 12 * 2 << ' ' << c / 12 % 12 * 2;
    for (int p = 0; p < points / count; ++p) out << (p % 2 ? "l.001 0" : "l-.001 0");
  }
  out << "\"/>";
  return svg(out.str());
}

std::string dots(int count) {
  std::ostringstream out;
  out << "<path d=\"";
  for (int k = 0; k < count; ++k) out << 'M' << k % 60 * 0.4 << ' ' << k / 60 * 0.4 << "h0";
  out << "\"/>";
  return svg(out.str());
}

std::string circles(int count, const char* radius) {
  std::string body;
  for (int k = 0; k < count; ++k)
    body += "<circle cx=\"" + std::to_string(k % 24) + "\" cy=\"12\" r=\"" + radius + "\"/>";
  return svg(body);
}

std::string answer(int k) {
  std::string out = "PUZZLE ";
  for (int n = k + 1; n > 0; n /= 26) out += char('A' + n % 26);
  return out;
}

// Accept lines, each one more naming its key takes.
std::string accepts(int k, int count) {
  std::string out;
  for (int a = 0; a < count; ++a) out += "  accept " + answer(k) + " " + std::to_string(a) + "\n";
  return out;
}

std::string speedLines(int count, const std::function<std::string(int)>& drawing,
                       int acceptLines = 0) {
  std::string out;
  for (int k = 0; k < count; ++k)
    out += answer(k) + " | " + drawing(k) + "\n" + accepts(k, acceptLines);
  return out;
}

// 260 regular puzzles, 16 or 17 to each category file, of `drawings` drawings each; placed
// where no other puzzle places them, so that no two are built alike, or laid out by the build.
void regularFiles(Files& files, int drawings, const std::function<std::string(int, int)>& drawing,
                  bool placed, int acceptLines = 0) {
  for (int c = 1; c <= 16; ++c) {
    std::string text;
    for (int k = c - 1; k < 260; k += 16) {
      text += "puzzle " + answer(k) + "\n" + accepts(k, acceptLines);
      // Partial answers of other lengths each time give each puzzle a layout of its own.
      text += "partial " + std::string(1 + k % 30, 'P') + "\npartial Q\n";
      for (int d = 0; d < drawings; ++d)
        text += "draw " + drawing(k, d) +
                (placed ? " @ 0." + std::to_string(100 + k) + " 0.5 0.5" : "") + "\n";
      text += "\n";
    }
    char name[32];
    std::snprintf(name, sizeof name, "regular/%02d-more.txt", c);
    files.push_back({name, text});
  }
}

// 260 regular puzzles, each of the same ten drawings, placed as no other puzzle is.
Pack placedRegular(const std::string& name, const std::string& what,
                   const std::function<std::string()>& drawing) {
  Pack p{name, "260 regular puzzles of ten drawings of " + what, {}};
  regularFiles(
      p.files, 10, [](int, int d) { return "own/d" + std::to_string(d); }, true);
  for (int d = 0; d < 10; ++d)
    p.files.push_back({"strokes/d" + std::to_string(d) + ".svg", drawing()});
  return p;
}

// Each pack is made only when its turn comes, so that the packs do not swell the benchmark
// (a child's peak memory counts what it was forked with).
std::vector<std::function<Pack()>> worstPacks() {
  std::vector<std::function<Pack()>> packs;
  packs.push_back([] {
    Pack p{"speed-distinct", "312 speed drawings of their own, to the points of a whole build", {}};
    const int points = int(maxBuildPoints / 312 / 20);
    p.files.push_back(
        {"speed.txt", speedLines(312, [](int k) { return "own/d" + std::to_string(k); })});
    for (int k = 0; k < 312; ++k)
      p.files.push_back({"strokes/d" + std::to_string(k) + ".svg", scatteredStrokes(20, points)});
    return p;
  });
  packs.push_back([] {
    Pack p{"speed-shared", "312 speed puzzles of one drawing of a puzzle's most points", {}};
    p.files.push_back({"speed.txt", speedLines(312, [](int) { return "own/big"; })});
    p.files.push_back(
        {"strokes/big.svg", scatteredStrokes(100, int(puzzletool::maxDrawingPoints / 100))});
    return p;
  });
  packs.push_back([] {
    return placedRegular("regular-shared", "a puzzle's most points",
                         [] { return scatteredStrokes(10, int(maxPuzzlePoints / 100)); });
  });
  packs.push_back([] {
    return placedRegular("regular-clusters", "clusters of a puzzle's most points",
                         [] { return clusters(100, int(maxPuzzlePoints / 10) - 200); });
  });
  packs.push_back([] {
    return placedRegular("regular-dots", "as many dots as could draw in time",
                         [] { return dots(120); });
  });
  packs.push_back([] {
    Pack p{"pad-loops", "260 regular puzzles of 1,900 small loops on one spot of the pad", {}};
    std::string loops;
    for (int k = 0; k < 1900; ++k) loops += "<polygon points=\"100,60 103,60 103,63 100,63\"/>";
    p.files.push_back({"strokes/loops.svg", "<svg viewBox=\"0 0 320 200\">" + loops + "</svg>\n"});
    regularFiles(
        p.files, 1, [](int, int) { return "own/loops pad"; }, false);
    return p;
  });
  packs.push_back([] {
    Pack p{"pad-zigzag", "260 regular puzzles of ten zigzags of the pad's most pixels", {}};
    std::string points;
    for (int k = 0; k < 400; ++k) points += k % 2 ? " 300,130" : " 20,20";
    p.files.push_back({"strokes/zig.svg", "<svg viewBox=\"0 0 320 200\"><polyline points=\"" +
                                              points + "\"/></svg>\n"});
    regularFiles(
        p.files, 10, [](int, int) { return "own/zig pad"; }, false);
    return p;
  });
  packs.push_back([] {
    Pack p{"pad-distinct", "312 speed and 260 regular puzzles, each of zigzags of its own", {}};
    const auto zigzag = [](int k) {
      std::string points;
      for (int i = 0; i < 400; ++i)
        points += i % 2 ? " 300," + std::to_string(100 + k % 30) : " 20,20";
      return "<svg viewBox=\"0 0 320 200\"><polyline points=\"" + points + "\"/></svg>\n";
    };
    p.files.push_back(
        {"speed.txt", speedLines(312, [](int k) { return "own/s" + std::to_string(k) + " pad"; })});
    regularFiles(
        p.files, 10, [](int k, int d) { return "own/r" + std::to_string(k * 10 + d) + " pad"; },
        false);
    for (int k = 0; k < 312; ++k)
      p.files.push_back({"strokes/s" + std::to_string(k) + ".svg", zigzag(k)});
    for (int k = 0; k < 2600; ++k)
      p.files.push_back({"strokes/r" + std::to_string(k) + ".svg", zigzag(k)});
    return p;
  });
  packs.push_back([] {
    Pack p{"own-supply", "the game's own 312 speed and 260 regular puzzles as a pack", {}};
    const fs::path source = SCRIBBLOT_SOURCE_DIR;
    const auto copy = [&](const fs::path& from, const std::string& to) {
      for (const auto& entry : fs::directory_iterator(source / from))
        if (entry.path().extension() == ".svg" || entry.path().extension() == ".txt") {
          std::ifstream in(entry.path(), std::ios::binary);
          p.files.push_back({to + entry.path().filename().string(),
                             std::string(std::istreambuf_iterator<char>(in), {})});
        }
    };
    copy("assets/puzzles", "");
    copy("assets/puzzles/regular", "regular/");
    copy("assets/puzzles/strokes", "strokes/");
    copy("third_party/tabler-icons", "icons/");
    return p;
  });
  packs.push_back([] {
    Pack p{"namings", "312 speed and 260 regular puzzles of 16 accept lines each", {}};
    p.files.push_back({"speed.txt", speedLines(
                                        312, [](int) { return "tabler/dot"; }, 16)});
    regularFiles(
        p.files, 1, [](int, int) { return "tabler/dot"; }, false, 16);
    p.files.push_back({"icons/dot.svg", svg("<path d=\"M12 12h2\"/>")});
    return p;
  });
  packs.push_back([] {
    Pack p{"namings-clash", "312 speed puzzles of one answer with 16 accept lines each", {}};
    std::string lines;
    for (int k = 0; k < 312 * 17; ++k) lines += k % 17 ? "  accept KITES\n" : "KITE | tabler/dot\n";
    p.files.push_back({"speed.txt", lines});
    p.files.push_back({"icons/dot.svg", svg("<path d=\"M12 12h2\"/>")});
    return p;
  });
  packs.push_back([] {
    Pack p{"large-drawings", "40 speed puzzles of a drawing of 1 MiB each (refused)", {}};
    p.files.push_back(
        {"speed.txt", speedLines(40, [](int k) { return "own/d" + std::to_string(k); })});
    const std::string large =
        "<svg>" + std::string(1000000, ' ') + "<path d=\"M0 0h24v24\"/></svg>\n";
    for (int k = 0; k < 40; ++k)
      p.files.push_back({"strokes/d" + std::to_string(k) + ".svg", large});
    return p;
  });
  packs.push_back([] {
    Pack p{"large-texts", "20 regular files of 1 MiB each (refused)", {}};
    std::string comments;
    while (comments.size() < 1000000) comments += "# " + std::string(900, '-') + "\n";
    for (int k = 0; k < 20; ++k)
      p.files.push_back(
          {"regular/" + std::to_string(10 + k % 7) + "-more" + std::to_string(k) + ".txt",
           comments});
    return p;
  });
  // Past the limits: each must be refused, and as quickly.
  packs.push_back([] {
    Pack p{"same-line", "60 KB of one speed line (refused)", {}};
    std::string lines;
    while (lines.size() < 60000) lines += "KITE | tabler/kite\n";
    p.files.push_back({"speed.txt", lines});
    p.files.push_back({"icons/kite.svg", svg("<path d=\"M12 2l8 10l-8 10l-8 -10z\"/>")});
    return p;
  });
  packs.push_back([] {
    Pack p{"ten-thousand-dots", "a drawing of 10,000 dots (refused)", {}};
    p.files.push_back({"speed.txt", "DOTS | own/dots\n"});
    p.files.push_back({"strokes/dots.svg", dots(10000)});
    return p;
  });
  packs.push_back([] {
    Pack p{"huge-circles", "85 KB of circles of radius 1e9 (refused)", {}};
    p.files.push_back({"speed.txt", "RINGS | own/rings\n"});
    p.files.push_back({"strokes/rings.svg", circles(2500, "1e9")});
    return p;
  });
  packs.push_back([] {
    Pack p{"many-circles", "250 circles in one drawing (refused)", {}};
    p.files.push_back({"speed.txt", "RINGS | own/rings\n"});
    p.files.push_back({"strokes/rings.svg", circles(250, "9")});
    return p;
  });
  return packs;
}

void write(const fs::path& dir, const Pack& pack) {
  fs::remove_all(dir);
  for (const auto& [name, text] : pack.files) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
  }
}

struct Measured {
  double seconds = 0;
  double megabytes = 0;
  bool played = false;
  std::string firstMessage;
  bool ended = false;  // the child ended by itself
};

// Builds the pack in a child process, as the game does at start.
Measured measure(const fs::path& pack, const fs::path& state, const fs::path& report) {
  Measured out;
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // A fresh program, so that its peak memory is the build's alone.
    ::alarm(120);
    ::execl("/proc/self/exe", "scribblot-pack-bench", "--build", pack.c_str(), state.c_str(),
            report.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  out.megabytes = double(usage.ru_maxrss) / 1024;
  out.ended = WIFEXITED(status);
  out.played = out.ended && WEXITSTATUS(status) == 0;
  std::ifstream in(report);
  std::getline(in, out.firstMessage);
  // Without the "pack FOLDER: " that every message begins with.
  const std::string prefix = "pack " + pack.string() + ": ";
  if (out.firstMessage.starts_with(prefix)) out.firstMessage.erase(0, prefix.size());
  return out;
}

// The child: builds one pack, its messages into the report.
int buildOne(const char* pack, const char* state, const char* report) {
  std::ofstream messages(report);
  return packs::preparePack(pack, SCRIBBLOT_DATA_DIR, state, messages) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && !std::strcmp(argv[1], "--build")) return buildOne(argv[2], argv[3], argv[4]);
  fs::path work;
  bool keep = false;
  if (argc == 3 && !std::strcmp(argv[1], "--keep")) {
    work = argv[2];
    keep = true;
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: scribblot-pack-bench [--keep DIR]\n");
    return 2;
  } else {
    work = fs::temp_directory_path() / ("scribblot-pack-bench-" + std::to_string(::getpid()));
  }
  fs::create_directories(work);
  std::string slowest, largest;
  Measured slow, large;
  bool ok = true;
  for (const auto& make : worstPacks()) {
    std::string name, what;
    {  // gone before the build is forked
      const Pack pack = make();
      name = pack.name, what = pack.what;
      write(work / name, pack);
    }
    const Measured m = measure(work / name, work / ("state-" + name), work / (name + ".txt"));
    std::printf("%-18s %6.3f s %7.1f MB  %s: %s\n", name.c_str(), m.seconds, m.megabytes,
                what.c_str(),
                !m.ended   ? "DID NOT END"
                : m.played ? "played"
                           : m.firstMessage.c_str());
    ok = ok && m.ended;
    if (m.seconds > slow.seconds) slow = m, slowest = name;
    if (m.megabytes > large.megabytes) large = m, largest = name;
  }
  if (!keep) fs::remove_all(work);
  std::printf("slowest: %s, %.3f s (target at most %.0f s)\n", slowest.c_str(), slow.seconds,
              secondsTarget);
  std::printf("largest: %s, %.1f MB (target at most %.0f MB)\n", largest.c_str(), large.megabytes,
              megabytesTarget);
  ok = ok && slow.seconds <= secondsTarget && large.megabytes <= megabytesTarget;
  return ok ? 0 : 1;
}
