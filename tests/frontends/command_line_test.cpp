/*
 * Runs argument lists through the command line parser and compares the whole result, or the start
 * of the error, with a table. A second test reads the help text and the man page's source and
 * looks up each option of the one in the other. The table leans on the defaults of CommandLine: a
 * row states just what its arguments change. The help test depends on the layout of both texts, so
 * a new layout there needs a change here too.
 */
#include "frontends/shared/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using frontend::CommandLine;

// Starts from the defaults, so a row that sets one field also asserts that the parser left the
// others alone. The parameter is a plain function pointer, so the lambdas passed in cannot capture
// anything.
CommandLine with(void (*change)(CommandLine&)) {
  CommandLine line;
  change(line);
  return line;
}

struct Case {
  std::vector<std::string_view> args;
  std::optional<CommandLine> expected;  // none: an error
  // Compared as a prefix, so a row may stop before the part that quotes the bad value. An empty
  // text would match whatever the parser says, so a row that expects an error has to give one.
  std::string error = {};               // the start of the error
};

// Besides single options, the rows fix what happens when options meet: help wins over version in
// either order, and a later --window undoes --fullscreen. An empty value has two messages:
// "--pack=" needs a value, while "--pack" followed by an empty argument needs a folder.
TEST(CommandLine, ParsesEveryOptionAndNamesWhatIsWrong) {
  const Case cases[] = {
      {{}, CommandLine{}},
      {{"--help"}, with([](CommandLine& l) { l.action = CommandLine::Action::help; })},
      {{"--version"}, with([](CommandLine& l) { l.action = CommandLine::Action::version; })},
      {{"--version", "--help"}, with([](CommandLine& l) { l.action = CommandLine::Action::help; })},
      {{"--help", "--version"}, with([](CommandLine& l) { l.action = CommandLine::Action::help; })},
      {{"--fullscreen"}, with([](CommandLine& l) { l.fullscreen = true; })},
      {{"--fullscreen", "--window"}, with([](CommandLine& l) { l.fullscreen = false; })},
      {{"--mute"}, with([](CommandLine& l) { l.mute = true; })},
      {{"--volume", "0"}, with([](CommandLine& l) { l.volumePercent = 0; })},
      {{"--volume=100"}, with([](CommandLine& l) { l.volumePercent = 100; })},
      {{"--dir", "d"}, with([](CommandLine& l) { l.dataFolder = l.stateFolder = "d"; })},
      {{"--data", "d"}, with([](CommandLine& l) { l.dataFolder = "d"; })},
      {{"--state=s"}, with([](CommandLine& l) { l.stateFolder = "s"; })},
      // --data and --state override their half of --dir in either order.
      {{"--state", "s", "--dir", "d"}, with([](CommandLine& l) {
         l.dataFolder = "d";
         l.stateFolder = "s";
       })},
      {{"--dir", "d", "--data", "x"}, with([](CommandLine& l) {
         l.dataFolder = "x";
         l.stateFolder = "d";
       })},
      {{"--pack", "p"}, with([](CommandLine& l) { l.pack = "p"; })},
      {{"--pack="}, std::nullopt, "--pack needs a value"},
      {{"--pack", ""}, std::nullopt, "--pack needs a folder"},
      {{"--replay", "r.replay"}, with([](CommandLine& l) { l.replay = "r.replay"; })},
      {{"--screenshot-after", "2.5", "w.png"}, with([](CommandLine& l) {
         l.screenshot = frontend::ScreenshotRequest{2.5, "w.png"};
       })},

      {{"--volume", "101"},
       std::nullopt,
       "--volume needs a whole number from 0 to 100, not \"101\""},
      {{"--volume", "-1"}, std::nullopt, "--volume needs a whole number"},
      {{"--volume", "5x"}, std::nullopt, "--volume needs a whole number"},
      {{"--volume="}, std::nullopt, "--volume needs a value"},
      {{"--volume"}, std::nullopt, "--volume needs a value"},
      {{"--dir"}, std::nullopt, "--dir needs a value"},
      {{"--state", ""}, std::nullopt, "--state needs a folder"},
      {{"--mute=yes"}, std::nullopt, "--mute takes no value"},
      {{"--loud"}, std::nullopt, "unknown option --loud"},
      {{"-f"}, std::nullopt, "unknown option -f"},
      {{"--mute", "data"}, std::nullopt, "unexpected argument \"data\""},
      {{"--screenshot-after", "soon", "w.png"}, std::nullopt, "--screenshot-after needs a number"},
      {{"--screenshot-after", "3"}, std::nullopt, "--screenshot-after needs a file"},
      // Infinite, not a number, or past a day: never taken, and beyond the machine's clock.
      {{"--screenshot-after", "inf", "w.png"},
       std::nullopt,
       "--screenshot-after needs a number of seconds from 0 to 86400, not \"inf\""},
      {{"--screenshot-after", "nan", "w.png"}, std::nullopt, "--screenshot-after needs a number"},
      {{"--screenshot-after", "1e19", "w.png"}, std::nullopt, "--screenshot-after needs a number"},
      {{"--screenshot-after", "-0.5", "w.png"}, std::nullopt, "--screenshot-after needs a number"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (auto a : c.args) shown += std::string(a) + " ";
    SCOPED_TRACE(shown);
    const auto parsed = frontend::parseCommandLine(c.args);
    if (c.expected) {
      // The assertion keeps the next line from reading an empty optional. It leaves the whole
      // test, so the rows after a failing one are not run.
      ASSERT_TRUE(parsed.line) << parsed.error;
      EXPECT_EQ(*parsed.line, *c.expected);
    } else {
      EXPECT_FALSE(parsed.line);
      EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error);
    }
  }
}

// The man page must offer what --help offers.
TEST(CommandLine, TheManPageDescribesEveryOptionOfTheHelp) {
  std::ifstream in(SCRIBBLOT_SOURCE_DIR "/packaging/scribblot.6.in");
  ASSERT_TRUE(in);
  std::ostringstream page;
  page << in.rdbuf();
  std::istringstream help{std::string(frontend::helpText())};
  int options = 0;
  for (std::string line; std::getline(help, line);) {
    // Option lines are known by two spaces and two dashes. Other lines of the help, such as
    // headings or continued descriptions, are passed over.
    if (!line.starts_with("  --")) continue;
    ++options;
    // The search starts after the indent. For a line beginning "  --volume N" the space is found
    // at 10, and 10 - 2 gives the eight characters of "--volume". With no space after the option,
    // the length is huge and substr stops at the end of the line.
    const std::string option = line.substr(2, line.find(' ', 2) - 2);
    std::string roff;  // in the page, each - of an option is written \-
    for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    // An option without a value stands alone on a .B line, one with a value is followed by a space
    // on a .BI line. The newline in front and the character behind make the match exact, so a
    // longer option that begins with the same letters does not count.
    const bool described = page.str().find("\n.B " + roff + "\n") != std::string::npos ||
                           page.str().find("\n.BI " + roff + " ") != std::string::npos;
    EXPECT_TRUE(described) << option;
  }
  // Without a lower bound, a help text with another indent would give no options at all and the
  // test would pass having compared nothing.
  EXPECT_GE(options, 10);
}

}  // namespace
