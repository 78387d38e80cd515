// A pack on disk is input from strangers: only its own regular files are read, whatever is wrong
// ends as a named message and the game's own puzzles, and its state folder is its own and is
// replaced whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "formats/puzzle_format.h"
#include "frontends/packs/pack_preparation.h"
#include "frontends/packs/printable_text.h"
#include "tests/tools/pack_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path dataDir{SCRIBBLOT_DATA_DIR};
// The drawing name own/kite is looked up as strokes/kite.svg below the pack, so a pack holding
// this line needs that file as well to be playable.
const std::string kiteLine = "KITE | own/kite pad\n";
const std::string kite = padSvg("150,30 180,70 150,110 120,70 150,30");

// A file that cannot be opened gives an empty vector, so a missing file shows up in the tests as
// bytes that differ.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Outcome {
  bool played = false;
  std::string errors;
};

// Gathers the messages in a string beside the verdict, so that a test can check both and a child
// process can send both back.
Outcome prepare(const fs::path& pack, const fs::path& state) {
  std::ostringstream errors;
  const bool played = bool(packs::preparePack(pack, dataDir, state, errors));
  return {played, errors.str()};
}

// Runs preparePack in a child process that first calls `before` (to give up root, or to limit
// what it may write); none when `before` fails.
template <class Before>
std::optional<Outcome> prepareInChild(const fs::path& pack, const fs::path& state, Before before) {
  // The pipe brings back the child's messages, and its exit status brings back whether the pack
  // was played.
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  // A separate process is needed because a dropped user id or a lowered hard limit could not be
  // taken back, and would spoil the tests that follow.
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    // Status 3 stands apart from the 0 and 1 that report a verdict. Leaving by _exit skips the
    // exit handlers and stdio buffers copied from the test process, which would otherwise run or
    // be printed twice.
    if (!before()) ::_exit(3);
    const Outcome outcome = prepare(pack, state);
    // One write may take just part of the text, so the loop goes on from what was sent.
    for (std::size_t sent = 0; sent < outcome.errors.size();) {
      const ssize_t n =
          ::write(pipe[1], outcome.errors.data() + sent, outcome.errors.size() - sent);
      if (n <= 0) break;
      sent += std::size_t(n);
    }
    ::_exit(outcome.played ? 0 : 1);
  }
  ::close(pipe[1]);
  Outcome outcome;
  char buffer[4096];
  // End of file comes once no write end is open, which is why the parent has closed its own.
  // Reading before waitpid matters: a child with more text than the pipe holds would block in
  // write while the parent waited for its exit.
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
    outcome.errors.append(buffer, std::size_t(n));
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal, or one whose `before` failed with status 3, has no verdict to
  // report.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
  outcome.played = WEXITSTATUS(status) == 0;
  return outcome;
}

// Root reads a file whatever its mode, so as root an unreadable pack is tried by a child that
// has become nobody first.
std::optional<Outcome> prepareAsPlayer(const fs::path& pack, const fs::path& state) {
  if (::geteuid() != 0) return prepare(pack, state);
  // The state folder was made by root, so it is opened to everyone; otherwise the child could not
  // write there and would fail for the wrong reason.
  fs::permissions(state, fs::perms::all);
  // The group goes first: once the user id is given up, the process no longer has the right to
  // change its group.
  return prepareInChild(pack, state, [] { return ::setgid(65534) == 0 && ::setuid(65534) == 0; });
}

// The pack is not played, and one of the lines that say so names the problem.
void expectRefused(const Outcome& outcome, const fs::path& pack, const std::string& message) {
  EXPECT_FALSE(outcome.played);
  const std::string who = "pack " + pack.string() + ": ";
  // An empty `message` asks merely for some line that begins with the pack's name.
  EXPECT_NE(outcome.errors.find(who + message), std::string::npos) << outcome.errors;
  EXPECT_NE(outcome.errors.find(who + "not played"), std::string::npos) << outcome.errors;
}

// Every file below the folder, by its path relative to it.
std::vector<std::string> filesBelow(const fs::path& folder) {
  std::vector<std::string> out;
  // The iterator yields folders as well as files, so a leftover empty folder also changes the
  // list.
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    out.push_back(entry.path().lexically_relative(folder).string());
  // Directory order is unspecified; sorting lets two listings be compared directly.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PackFiles, OnlyThePacksOwnRegularFilesAreReadAndEachOtherIsNamed) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below capture nothing and get both folders as
    // arguments.
    void (*make)(const PackDir& pack, const fs::path& outside);
    const char* message;
  };
  const Case cases[] = {
      {"speed.txt a link to itself",
       [](const PackDir& pack, const fs::path&) {
         // A relative link target is resolved from the link's own folder, so this one names
         // itself.
         fs::create_symlink("speed.txt", pack.path() / "speed.txt");
       },
       "speed.txt: is a link that leads round in a loop"},
      {"speed.txt a link out of the pack",
       [](const PackDir& pack, const fs::path& outside) {
         // The target exists and holds a valid line, so the place it lies in is the one reason to
         // refuse it.
         fs::create_symlink(outside / "speed.txt", pack.path() / "speed.txt");
       },
       "speed.txt: is a link that leads out of the folder"},
      {"regular/ a link to another folder",
       [](const PackDir& pack, const fs::path& outside) {
         pack.write("speed.txt", kiteLine);
         // The pack's own speed.txt is in order here, which leaves the linked folder as the fault;
         // the puzzle file with SECRET lies directly inside it.
         fs::create_directory_symlink(outside, pack.path() / "regular");
       },
       "regular/: is a link that leads out of the folder"},
      {"a drawing a link to a device",
       [](const PackDir& pack, const fs::path&) {
         pack.write("speed.txt", "KITE | own/zero pad\n");
         // Reading /dev/zero to its end would never finish, so a regression here shows as a hang
         // or exhausted memory.
         fs::create_symlink("/dev/zero", pack.path() / "strokes" / "zero.svg");
       },
       "speed.txt:1: drawing own/zero: strokes/zero.svg is a link that leads out of the folder"},
      {"a drawing a FIFO",
       [](const PackDir& pack, const fs::path&) {
         // Opening a FIFO for reading normally waits for a writer, and none comes here.
         pack.write("speed.txt", kiteLine);
         ::mkfifo((pack.path() / "strokes" / "kite.svg").c_str(), 0644);
       },
       "speed.txt:1: drawing own/kite: strokes/kite.svg is not a regular file"},
      {"speed.txt a FIFO",
       [](const PackDir& pack, const fs::path&) {
         ::mkfifo((pack.path() / "speed.txt").c_str(), 0644);
       },
       "speed.txt: is not a regular file"},
      {"a file too large to read",
       [](const PackDir& pack, const fs::path&) {
         // The line's 20 bytes and 1048576 more make 1048596, just over the limit the message
         // names.
         pack.write("speed.txt", kiteLine + std::string(1 << 20, '#'));
       },
       "speed.txt: is larger than 1048576 bytes"},
      {"a link that leads nowhere",
       [](const PackDir& pack, const fs::path&) {
         pack.write("speed.txt", kiteLine);
         // The target is sought in strokes/, where no gone.svg exists.
         fs::create_symlink("gone.svg", pack.path() / "strokes" / "kite.svg");
       },
       "speed.txt:1: drawing own/kite: strokes/kite.svg is a link that leads nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackDir pack, outside("outside");
    outside.write("speed.txt", kiteLine);
    outside.write("strokes/kite.svg", kite);
    outside.write("14-outside.txt", "puzzle SECRET\n");
    // Also brings the strokes folder into being, which the cases that put a link or FIFO there
    // rely on.
    pack.write("strokes/other.svg", kite);
    c.make(pack, outside.path());
    // The pack's folder doubles as the state folder, since these cases look at the refusal alone.
    const Outcome outcome = prepare(pack.path(), pack.path());
    expectRefused(outcome, pack.path(), c.message);
    // The word stands in a file outside the pack, so finding it in a message would prove that the
    // linked folder had been read.
    EXPECT_EQ(outcome.errors.find("SECRET"), std::string::npos) << outcome.errors;
  }
}

TEST(PackFiles, LinksInsideThePackAndAByteOrderMarkAreTaken) {
  PackDir pack;
  // The three bytes EF BB BF are the UTF-8 byte order mark; left in place they would become part
  // of the first word.
  pack.write("sources/speed.txt", "\xEF\xBB\xBF" + kiteLine);
  fs::create_symlink("sources/speed.txt", pack.path() / "speed.txt");
  pack.write("regular/14-house.txt",
             "\xEF\xBB\xBFpuzzle FRONT DOOR\npartial FRONT\npartial DOOR\ndraw own/kite pad\n");
  pack.write("art/kite.svg", kite);
  // Seen from strokes/, the target climbs one level and ends at art/kite.svg, still inside the
  // pack: a `..` in a link is no reason to refuse it.
  fs::create_symlink("../art/kite.svg", pack.path() / "strokes" / "kite.svg");
  const auto [played, errors] = prepare(pack.path(), pack.path());
  EXPECT_TRUE(played) << errors;
}

TEST(PackFiles, AnUnreadableFileOrFolderIsNamed) {
  struct Case {
    const char* what;
    const char* unreadable;  // below the pack; empty: the pack's folder
    const char* message;
  };
  const Case cases[] = {
      {"the pack's folder", "", "the folder cannot be read (Permission denied)"},
      {"regular/", "regular", "regular/: cannot be read (Permission denied)"},
      {"a regular file", "regular/14-house.txt",
       "regular/14-house.txt: cannot be read (Permission denied)"},
      {"a drawing", "strokes/kite.svg",
       "speed.txt:1: drawing own/kite: strokes/kite.svg cannot be read (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PackDir pack, state("state");
    // The pack is complete and playable, so the mode taken away below is its one fault.
    pack.write("speed.txt", kiteLine);
    pack.write("strokes/kite.svg", kite);
    pack.write("regular/14-house.txt",
               "puzzle FRONT DOOR\npartial FRONT\npartial DOOR\ndraw own/kite pad\n");
    // Joining an empty name gives the pack's folder itself, so one expression serves all four
    // cases.
    fs::permissions(pack.path() / c.unreadable, fs::perms::none);
    const auto outcome = prepareAsPlayer(pack.path(), state.path());
    // The rights come back before the skip or a check, so no way out of this loop body leaves the
    // folder locked.
    fs::permissions(pack.path() / c.unreadable, fs::perms::owner_all);
    if (!outcome) GTEST_SKIP() << "cannot become another user to find a file unreadable";
    expectRefused(*outcome, pack.path(), c.message);
  }
}

TEST(PackFiles, WhatAPackSaysIsShownWithItsControlCharactersEscaped) {
  PackDir pack;
  // These are terminal sequences that would set the window title and clear the screen if they were
  // printed raw.
  pack.write("speed.txt", "KITE | own/kite pad \x1b]0;taken\x07\x1b[2J\n");
  // The string is split after \x9b because a hex escape takes in every hex digit that follows, and
  // the 1 would have joined it.
  pack.write("regular/14-house\x1b[31m.txt",
             "oops\x9b"
             "1m\n");
  const auto [played, errors] = prepare(pack.path(), pack.path());
  EXPECT_FALSE(played);
  EXPECT_NE(errors.find("\\x1b]0;taken\\x07\\x1b[2J"), std::string::npos) << errors;
  EXPECT_NE(errors.find("regular/14-house\\x1b[31m.txt"), std::string::npos) << errors;
  // Bytes from 0x80 up fail whether char is signed or not: as negative numbers they miss the lower
  // bound, as positive ones the upper.
  for (char c : errors) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);

  const std::pair<std::string, std::string> texts[] = {
      {"plain text", "plain text"},
      {"tab\there", "tab\\x09here"},
      {"del\x7f", "del\\x7f"},
      {"C\xc2\x9b"
       "1m",
       "C\\u009b1m"},                                            // a C1 control, well formed
      {"lone \x9b byte", "lone \\x9b byte"},                     // not UTF-8 at all
      {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // letters of other languages
      {"over\xc0\xaf long", "over\\xc0\\xaf long"},              // an overlong slash
      {"cut \xe2\x82", "cut \\xe2\\x82"},
  };
  for (const auto& [text, shown] : texts) EXPECT_EQ(packs::printableText(text), shown) << shown;
}

TEST(PackFiles, PacksWhoseNamesDifferOnlyInPunctuationKeepTheirOwnMarks) {
  PackDir dotted("a.b"), spaced("a b");
  for (const PackDir* pack : {&dotted, &spaced}) {
    pack->write("speed.txt", kiteLine);
    pack->write("strokes/kite.svg", kite);
  }
  // A different puzzle from the dotted pack's, so that a shared state folder would be seen as a
  // changed pack.
  spaced.write("speed.txt", "UMBRELLA | own/kite pad\n");
  PackDir state("state");
  ASSERT_TRUE(prepare(dotted.path(), state.path()).played);
  const fs::path dottedFolder = packs::packStateFolder(state.path(), dotted.path());
  auto marks = readBytes(dottedFolder / formats::speedMarkFileName);
  // A changed mark makes the file differ from a fresh one, so losing it can be noticed.
  marks[0] = 1;
  writeBytes(dottedFolder / formats::speedMarkFileName, marks);

  // The other pack is prepared between two runs of the first: with a shared folder it would
  // replace the marks, and the second dotted run could not bring them back.
  ASSERT_TRUE(prepare(spaced.path(), state.path()).played);
  ASSERT_TRUE(prepare(dotted.path(), state.path()).played);
  EXPECT_EQ(readBytes(dottedFolder / formats::speedMarkFileName), marks);
  EXPECT_NE(packs::packStateFolder(state.path(), spaced.path()), dottedFolder);
}

// A pack played once, its first speed puzzle marked, then changed.
struct ChangedPack {
  PackDir pack, state{"state"};
  fs::path folder;
  std::vector<std::uint8_t> oldKeys, oldMarks, newKeys;

  ChangedPack() {
    pack.write("strokes/kite.svg", kite);
    pack.write("speed.txt", "UMBRELLA | own/kite pad\n");
    // The new pack's keys come from a state folder of their own, so `state` has not met the new
    // pack before a test begins.
    PackDir newState("new-state");
    EXPECT_TRUE(prepare(pack.path(), newState.path()).played);
    newKeys =
        readBytes(packs::packStateFolder(newState.path(), pack.path()) / formats::speedKeyFileName);
    playOld();
  }
  // The state as the old pack's first game left it, kept aside once and put back each time.
  void playOld() {
    // Adding to the string, not the path, names a sibling of the state folder, which the
    // remove_all below does not touch.
    const fs::path kept = state.path().string() + "-kept";
    fs::remove_all(state.path());
    if (!fs::exists(kept)) {
      pack.write("speed.txt", kiteLine);
      EXPECT_TRUE(prepare(pack.path(), state.path()).played);
      folder = packs::packStateFolder(state.path(), pack.path());
      oldKeys = readBytes(folder / formats::speedKeyFileName);
      oldMarks = readBytes(folder / formats::speedMarkFileName);
      oldMarks[0] = 1;
      writeBytes(folder / formats::speedMarkFileName, oldMarks);
      // The pack on disk is left in its new form, so the old one lives on in the state folder
      // alone and the next preparation has something to replace.
      pack.write("speed.txt", "UMBRELLA | own/kite pad\n");
      fs::copy(state.path(), kept, fs::copy_options::recursive);
    } else {
      fs::copy(kept, state.path(), fs::copy_options::recursive);
    }
  }
  ~ChangedPack() { fs::remove_all(state.path().string() + "-kept"); }
  // The old pack with its marks, or the new one with fresh marks.
  void expectOldOrNew() const {
    const auto keys = readBytes(folder / formats::speedKeyFileName);
    const auto marks = readBytes(folder / formats::speedMarkFileName);
    // The keys tell which pack is there, and the marks must belong to the same one. A missing key
    // file reads as empty, matches neither and is reported as a failure.
    if (keys == oldKeys)
      EXPECT_EQ(marks, oldMarks);
    else if (keys == newKeys)
      EXPECT_EQ(marks, formats::freshMarkFile(formats::speedPuzzleCount));
    else
      ADD_FAILURE() << "the pack's folder holds neither mix whole";
  }
};

TEST(PackFiles, AFailedWriteLeavesTheOldPackWithItsMarksAndNothingElse) {
  ChangedPack changed;
  const auto before = filesBelow(changed.state.path());
  // A file may not grow past 16 KiB: the picture file cannot be written, as on a full disk.
  const auto outcome = prepareInChild(changed.pack.path(), changed.state.path(), [] {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past 16384 bytes fails with an error; by default the signal
    // would end the child and there would be no outcome. The limit does not apply to pipes, so the
    // messages still arrive.
    const rlimit small{16 << 10, 16 << 10};
    return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  });
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->played);
  EXPECT_NE(outcome->errors.find("cannot write its puzzle files"), std::string::npos)
      << outcome->errors;
  // An equal listing shows that no half-written file or temporary folder stays behind.
  EXPECT_EQ(filesBelow(changed.state.path()), before);
  changed.expectOldOrNew();
  // The check before this would accept the new pack too; after a failed write it has to be the old
  // one.
  EXPECT_EQ(readBytes(changed.folder / formats::speedKeyFileName), changed.oldKeys);
}

TEST(PackFiles, AKillAtAnyMomentLeavesTheOldPackWithItsMarksOrTheNewWithFreshOnes) {
  ChangedPack changed;
  // How long a whole preparation takes here, so that the kills fall all over it.
  const auto start = std::chrono::steady_clock::now();
  {
    // Timed against a separate state folder, so the old game in `changed` is still there for the
    // first kill.
    PackDir timing("timing");
    prepare(changed.pack.path(), timing.path());
  }
  const auto whole = std::chrono::steady_clock::now() - start;
  constexpr int kills = 20;
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE(k);
    const pid_t child = ::fork();
    if (child == 0) {
      prepare(changed.pack.path(), changed.state.path());
      ::_exit(0);
    }
    // The waits run from a twentieth of the measured time (k = 0) to all of it (k = 19). A child
    // that has already finished stays a zombie until waitpid, so the kill cannot reach another
    // process.
    std::this_thread::sleep_for(whole * (k + 1) / kills);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Looked at before the next preparation, which would tidy away whatever the kill left.
    changed.expectOldOrNew();
    // The next start plays the new pack, fresh, and leaves nothing of the stopped one.
    ASSERT_TRUE(prepare(changed.pack.path(), changed.state.path()).played);
    EXPECT_EQ(readBytes(changed.folder / formats::speedKeyFileName), changed.newKeys);
    EXPECT_EQ(readBytes(changed.folder / formats::speedMarkFileName),
              formats::freshMarkFile(formats::speedPuzzleCount));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(changed.state.path() / "packs"))
      left.push_back(entry.path());
    EXPECT_EQ(left, std::vector<fs::path>{changed.folder});
    // Puts the old game back, so that each kill interrupts a real replacement.
    changed.playOld();
  }
}

TEST(PackFiles, EveryFaultOfABuildEndsAsAMessageAndTheGamesOwnPuzzles) {
  PackDir pack;
  std::string circles = "<svg viewBox=\"0 0 24 24\">";
  // Each circle is 31 bytes of text, 7750 in all, so the file itself is small and it is the built
  // picture that grows too large.
  for (int k = 0; k < 250; ++k) circles += "<circle cx=\"12\" cy=\"12\" r=\"9\"/>";
  pack.write("strokes/many.svg", circles + "</svg>\n");
  pack.write("speed.txt", "CIRCLES | own/many\n");
  // The drawing's circles do not fit one picture's bytes: that throws inside the build.
  expectRefused(prepare(pack.path(), pack.path()), pack.path(), "");
}

}  // namespace
