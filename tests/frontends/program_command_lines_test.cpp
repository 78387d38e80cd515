// Every program answers its command line the same way: --help and --version end at once with
// status 0, and the same fault gets the same message, naming it, and status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Answer {
  int status = -1;
  std::string output;  // standard output and error
};

Answer run(const std::string& program, const std::string& arguments) {
  const std::string out =
      (std::filesystem::temp_directory_path() / ("scribblot-cli-" + std::to_string(::getpid())))
          .string();
  // No display: a program that went on to open a window would fail at once, not wait.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none '" + program +
                              "' " + arguments + " >'" + out + "' 2>&1 </dev/null";
  const int raw = std::system(command.c_str());
  std::ifstream in(out);
  Answer r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  std::filesystem::remove(out);
  return r;
}

std::vector<std::string> programs() {
  std::vector<std::string> all = {SCRIBBLOT_HEADLESS};
#ifdef SCRIBBLOT_WINDOW
  all.push_back(SCRIBBLOT_WINDOW);
#endif
#ifdef SCRIBBLOT_MAKER
  all.push_back(SCRIBBLOT_MAKER);
#endif
  return all;
}

TEST(ProgramCommandLines, HelpVersionAndFaultsAreAnsweredAlikeInEveryProgram) {
  struct Case {
    std::string arguments;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"--help", 0, "usage: "},
      {"--version", 0, " 1."},
      {"--frobnicate", 2, ": unknown option --frobnicate\nusage: "},
      {"-x", 2, ": unknown option -x\n"},
      {"--data", 2, ": --data needs a value\n"},
      {"--help=yes", 2, ": --help takes no value\n"},
  };
  for (const std::string& program : programs()) {
    const std::string name = std::filesystem::path(program).filename().string();
    for (const Case& c : cases) {
      SCOPED_TRACE(name + " " + c.arguments);
      const Answer r = run(program, c.arguments);
      EXPECT_EQ(r.status, c.status) << r.output;
      EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
      if (c.status != 0) {
        EXPECT_TRUE(r.output.starts_with(name + ": ")) << r.output;
      }
    }
  }
}

// An option takes its own value only: the word after it is the program's (the maker's pack),
// or refused, never the option's second value.
TEST(ProgramCommandLines, AnOptionTakesOnlyItsOwnValue) {
  const Answer r = run(SCRIBBLOT_HEADLESS, "--data /nonexistent-data stray");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("unexpected argument \"stray\""), std::string::npos) << r.output;
}

}  // namespace
