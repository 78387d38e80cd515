// Whole online matches between headless players, each a real scribblot-headless playing its own
// script, through a real scribblot-server on 127.0.0.1 (and the fault proxy between them): the
// players end with the same hashes as the match's replay played on one machine, whatever the
// network did, a player killed mid-match comes back, a late watcher sees the same match, and a
// desync is told to both.
//
// Each match is as long as the server's rate of messages lets it be (about a minute), so these
// run from scripts/online-check.sh, every test in a process of its own and all at once, rather
// than under CTest's limit of 30 seconds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frontends/online_socket/online_request.h"
#include "tests/game/game_run.h"
#include "tests/support/listening_program.h"
#include "tests/support/temp_path.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using game_test::GameFolder;

constexpr auto matchLimit = 240s;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string sourceFile(const std::string& name) {
  return readFile(fs::path(SCRIBBLOT_SOURCE_DIR) / "tests/frontends/online" / name);
}

// One scribblot-headless, its standard output and error in files beside its folder.
class Headless {
 public:
  Headless(const GameFolder& folder, const std::string& name, std::vector<std::string> options)
      : out_(folder.path().string() + "." + name + ".out"),
        err_(folder.path().string() + "." + name + ".err") {
    // The player's files and screenshots in a folder of their own: the data set's folder holds
    // the data set alone, as the match's start names every file in it.
    std::vector<std::string> args{SCRIBBLOT_HEADLESS, "--data", folder.path().string(), "--state",
                                  (folder.path() / "state").string()};
    args.insert(args.end(), options.begin(), options.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + args[0]);
  }
  ~Headless() {
    if (pid_ > 0) kill9();
    std::error_code ignored;
    fs::remove(out_, ignored);
    fs::remove(err_, ignored);
  }
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // The exit status, or -1 when it did not end within the limit (then it is killed).
  int status(std::chrono::seconds limit = matchLimit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0 && std::chrono::steady_clock::now() < until) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
      }
      std::this_thread::sleep_for(20ms);
    }
    if (pid_ > 0) kill9();
    return status_;
  }
  void kill9() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  std::string output() const { return readFile(out_); }
  std::string errors() const { return readFile(err_); }

 private:
  std::string out_, err_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// Waits (a bounded time) for what `ready` looks for to be there.
template <class Ready>
bool waitFor(Ready ready, std::chrono::seconds limit = matchLimit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// The code a host printed before the match: "invite: LINK (guest code CODE)" and "watch: ...".
std::string codeTold(const Headless& host, const std::string& which) {
  std::string code;
  waitFor(
      [&] {
        std::smatch found;
        const std::string out = host.output();
        if (!std::regex_search(out, found, std::regex("\\(" + which + " code ([A-Z0-9]+)\\)")))
          return false;
        code = found[1];
        return true;
      },
      20s);
  return code;
}

// A server of its own for each test, and the fault proxy in front of it when asked.
struct Server {
  explicit Server(std::vector<std::string> proxy = {})
      : reports(uniqueTempPath("online-reports")),
        server({SCRIBBLOT_SERVER, "--listen", "127.0.0.1:0", "--reports", reports.string()}) {
    std::uint16_t port = server.port();
    if (!proxy.empty()) {
      proxy.insert(proxy.begin(), {SCRIBBLOT_FAULT_PROXY, "--upstream",
                                   "127.0.0.1:" + std::to_string(port), "--lifetime", "300"});
      faults.emplace(proxy);
      port = faults->port();
    }
    url = "http://127.0.0.1:" + std::to_string(port);
  }
  ~Server() {
    std::error_code ignored;
    fs::remove_all(reports, ignored);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  fs::path reports;
  ListeningProgram server;
  std::optional<ListeningProgram> faults;
  std::string url;
};

// The hashes of the host's kept replay, played on one machine by scribblot-headless --replay.
std::string replayHashes(const GameFolder& host) {
  std::optional<fs::path> replay;
  for (const auto& entry : fs::directory_iterator(host.path() / "state/replays"))
    replay = entry.path();
  if (!replay) return "no replay kept";
  GameFolder data("online-replay");
  const fs::path hashes = data.path() / "replay.hashes";
  const auto played =
      data.run("--replay '" + replay->string() + "' --hashes '" + hashes.string() + "'");
  if (played.status != 0) return "the replay did not play: " + played.errors;
  return readFile(hashes);
}

// Both players' scripts, each for its own team; the host's ANNA wins and quits.
struct Players {
  GameFolder hostFolder{"online-host"}, guestFolder{"online-guest"};
  // Beside the folders: nothing but the data set in them.
  fs::path hostHashes = hostFolder.path().string() + ".hashes";
  fs::path guestHashes = guestFolder.path().string() + ".hashes";
  fs::path hostScript = fs::path(SCRIBBLOT_SOURCE_DIR) / "tests/frontends/online/anna.script";
  fs::path guestScript = fs::path(SCRIBBLOT_SOURCE_DIR) / "tests/frontends/online/zoe.script";
  ~Players() {
    std::error_code ignored;
    for (const fs::path& file :
         {hostHashes, guestHashes, fs::path(guestFolder.path().string() + ".rest.script")})
      fs::remove(file, ignored);
  }

  std::unique_ptr<Headless> host(const Server& server) {
    return std::make_unique<Headless>(
        hostFolder, "host",
        std::vector<std::string>{"--host", server.url, "--script", hostScript.string(), "--hashes",
                                 hostHashes.string()});
  }
  std::unique_ptr<Headless> guest(const Server& server, const std::string& code,
                                  const fs::path& script) {
    return std::make_unique<Headless>(
        guestFolder, "guest",
        std::vector<std::string>{"--join", code, "--server", server.url, "--script",
                                 script.string(), "--hashes", guestHashes.string()});
  }
};

TEST(OnlineMatch, TwoPlayersAndALateWatcherEndAsTheReplayOnOneMachine) {
  Server server;
  Players players;
  auto host = players.host(server);
  const std::string guestCode = codeTold(*host, "guest"), watchCode = codeTold(*host, "watch");
  ASSERT_FALSE(guestCode.empty()) << host->errors();
  auto guest = players.guest(server, guestCode, players.guestScript);
  // The audience comes in round 4, and sees the match from its start.
  ASSERT_TRUE(waitFor([&] {
    return fs::exists(players.guestFolder.path() / "state/zoe-round4.png");
  })) << guest->errors();
  GameFolder watcherFolder("online-watcher");
  const fs::path watcherHashes = watcherFolder.path().string() + ".hashes";
  Headless watcher(watcherFolder, "watcher",
                   {"--watch", server.url + "/#" + watchCode, "--hashes", watcherHashes.string()});

  EXPECT_EQ(host->status(), 0) << host->errors();
  EXPECT_EQ(guest->status(), 0) << guest->errors();
  EXPECT_EQ(watcher.status(), 0) << watcher.errors();
  const std::string hashes = readFile(players.hostHashes);
  ASSERT_NE(hashes.find("speaker"), std::string::npos);
  EXPECT_EQ(readFile(players.guestHashes), hashes);
  EXPECT_EQ(readFile(watcherHashes), hashes);
  EXPECT_EQ(replayHashes(players.hostFolder), hashes);
  // The champion ANNA is on the host's list; the guest's state is not written (it keeps the
  // replay), the watcher's not at all.
  EXPECT_NE(readFile(players.hostFolder.path() / "state/chmlist").find("ANNA"), std::string::npos);
  EXPECT_FALSE(fs::exists(players.guestFolder.path() / "state/chmlist"));
  EXPECT_TRUE(fs::exists(players.guestFolder.path() / "state/replays"));
  EXPECT_FALSE(fs::exists(watcherFolder.path() / "state/replays"));
  fs::remove(watcherHashes);
}

TEST(OnlineMatch, DelayJitterAndReorderingChangeNothing) {
  Server server({"--delay", "30", "--jitter", "25", "--seed", "7"});
  Players players;
  auto host = players.host(server);
  const std::string code = codeTold(*host, "guest");
  ASSERT_FALSE(code.empty()) << host->errors();
  auto guest = players.guest(server, code, players.guestScript);
  EXPECT_EQ(host->status(), 0) << host->errors();
  EXPECT_EQ(guest->status(), 0) << guest->errors();
  const std::string hashes = readFile(players.hostHashes);
  EXPECT_EQ(readFile(players.guestHashes), hashes);
  EXPECT_EQ(replayHashes(players.hostFolder), hashes);
}

TEST(OnlineMatch, APlayerKilledInRound3ComesBackWithItsCode) {
  Server server;
  Players players;
  auto host = players.host(server);
  const std::string code = codeTold(*host, "guest");
  ASSERT_FALSE(code.empty()) << host->errors();
  auto guest = players.guest(server, code, players.guestScript);
  ASSERT_TRUE(waitFor([&] {
    return fs::exists(players.hostFolder.path() / "state/anna-round3.png");
  })) << host->errors();
  guest->kill9();
  // ZOE's program starts again with her code, plays the match so far at once, then the rest of
  // her script from round 4.
  const std::string script = sourceFile("zoe.script");
  const std::size_t round2 = script.find("until-text CORRECT ANSWER!");
  const fs::path rest = players.guestFolder.path().string() + ".rest.script";
  std::ofstream(rest) << script.substr(script.find('\n', round2) + 1);
  auto back = players.guest(server, code, rest);
  EXPECT_EQ(host->status(), 0) << host->errors();
  EXPECT_EQ(back->status(), 0) << back->errors();
  // The host was told while it waited.
  EXPECT_NE(host->errors().find("connection is lost"), std::string::npos) << host->errors();
  const std::string hashes = readFile(players.hostHashes);
  EXPECT_EQ(readFile(players.guestHashes), hashes);
  EXPECT_EQ(replayHashes(players.hostFolder), hashes);
}

TEST(OnlineMatch, ADesyncEndsTheMatchForBothWithTheReason) {
  // The guest's start has one more champion than the host's: its game asks another question.
  Server server({"--tamper-chmlist", "0"});
  Players players;
  auto host = players.host(server);
  const std::string code = codeTold(*host, "guest");
  ASSERT_FALSE(code.empty()) << host->errors();
  auto guest = players.guest(server, code, players.guestScript);
  for (Headless* player : {host.get(), guest.get()}) {
    EXPECT_EQ(player->status(120s), online_socket::matchOverStatus) << player->errors();
    EXPECT_NE(player->errors().find("the two games differ from second"), std::string::npos)
        << player->errors();
  }
  bool reported = false;
  for (const auto& entry : fs::directory_iterator(server.reports)) reported = !entry.path().empty();
  EXPECT_TRUE(reported) << "the server kept no report of the desync";
}

}  // namespace
