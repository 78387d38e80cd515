// scribblot-server-load: the load of many matches at once on one scribblot-server, for
// scripts/bench-server.sh. It opens --rooms rooms of two players each (a host that creates the
// room and a guest that joins it), and once every room has begun, plays --seconds of matches at
// the game's pace: each player sends a Keys message every 3 frames (20 a second), with a key in
// about one in ten, and the hashes of each second, the same for both players, so that no room
// parts ways.
//
// Each room's players connect from a loopback address of its own, and the server's limits per
// address are met as players on machines of their own would meet them.
//
// It measures what the relay adds: every Keys message a player sends is stamped with its time
// by (room, player, seq), and its Relay's arrival at the other player gives the latency. With
// --server-pid it reads the server's CPU time and memory from /proc at the start and at the end
// of the measured time.
#include <sched.h>
#include <unistd.h>

// Boost 1.74's Asio uses std::exchange without including <utility>.
// clang-format off
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
// clang-format on

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "formats/replay_format.h"
#include "frontends/shared/option_parser.h"
#include "online/messages.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view help =
    "usage: scribblot-server-load --server HOST:PORT [OPTION]...\n"
    "Plays many matches at once on a SCRIBBLOT! server and measures its relay.\n"
    "\n"
    "  --server HOST:PORT  the server\n"
    "  --rooms N           rooms of two players each (default 2000)\n"
    "  --seconds S         how long to measure the play (default 30)\n"
    "  --settle S          how long to play before that, once every room has begun\n"
    "                      (default 5)\n"
    "  --threads N         threads of this program, each always busy (default 4)\n"
    "  --server-pid PID    read the server's CPU time and memory from /proc\n"
    "  --help              show this help and end\n";
constexpr std::string_view usage =
    "usage: scribblot-server-load --server HOST:PORT [--rooms N] [--seconds S] [--settle S] "
    "[--threads N] [--server-pid PID] [--help]";

constexpr auto keysEvery = 50ms;  // 3 frames of 1/60 s
constexpr int framesPerMessage = 3;
constexpr int messagesPerSecond = 20;  // a Hashes message after every 20th Keys message
constexpr int keyInMessages = 10;      // about one message in ten has a key
// Setting up rooms: at most this many at once on each thread, so that the server's queue of
// new connections does not overflow.
constexpr int openingAtOnce = 16;
// What the server is to meet on one core.
constexpr int minimumRooms = 2000;
constexpr std::uint32_t p99TargetMicros = 2000;
constexpr int kibPerRoomTarget = 32;

struct Options {
  std::string host, port;
  int rooms = 2000;
  int seconds = 30;
  int settle = 5;
  int threads = 0;
  int serverPid = 0;
};

using frontend::wholeNumber;

std::optional<Options> parse(int argc, char** argv, frontend::OptionParser::Request& request) {
  Options o;
  frontend::OptionParser parser;
  parser.option("--server", [&](const auto& v) {
    return frontend::readHostPort("--server", v[0], o.host, o.port);
  });
  const auto count = [](const std::string& name, int& into, int least, int most) {
    return [&into, name, least, most](const std::vector<std::string>& v) -> std::string {
      const auto n = wholeNumber<int>(v[0]);
      if (!n || *n < least || *n > most)
        return name + " needs a whole number from " + std::to_string(least) + " to " +
               std::to_string(most);
      into = *n;
      return {};
    };
  };
  parser.option("--rooms", count("--rooms", o.rooms, 1, 60'000));
  parser.option("--seconds", count("--seconds", o.seconds, 1, 3600));
  parser.option("--settle", count("--settle", o.settle, 0, 600));
  parser.option("--threads", count("--threads", o.threads, 1, 256));
  parser.option("--server-pid", count("--server-pid", o.serverPid, 1, 1 << 22));
  std::string fault = parser.parse(std::vector<std::string_view>(argv + 1, argv + argc));
  request = parser.request();
  if (fault.empty() && request == frontend::OptionParser::Request::run && o.host.empty())
    fault = "--server is needed";
  if (!fault.empty()) {
    std::cerr << "scribblot-server-load: " << fault << "\n" << usage << "\n";
    return std::nullopt;
  }
  return o;
}

// The start of every match: the size of a real one, with the host's three state files whole
// and the data set by hash.
online::MatchStart matchStart() {
  online::MatchStart start;
  start.gameVersion = "bench";
  start.startTicks = 0x0012'3456;
  const auto stored = [](const std::string& name, std::size_t size) {
    std::vector<std::uint8_t> contents(size, 0);
    contents[0] = std::uint8_t(size);
    return formats::ReplayFile{name, formats::ReplayFileKind::stored, formats::fileHash(contents),
                               contents};
  };
  start.files = {stored("chmlist", 256), stored("fmark", 624), stored("pmark", 520)};
  for (int i = 1; i <= 23; ++i) {
    const std::string name = "data" + std::to_string(100 + i).substr(1) + ".dat";
    start.files.push_back({name, formats::ReplayFileKind::hashed, 0x5CB1'0000ull + i, {}});
  }
  return start;
}

// What the server's process has used, from /proc.
struct ProcessUse {
  double cpuSeconds = 0;
  long rssKiB = 0;
};
std::optional<ProcessUse> processUse(int pid) {
  if (pid == 0) return std::nullopt;
  ProcessUse use;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The fields after the program's name, which may hold spaces, in parentheses.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::vector<std::string> f;
  for (std::string word; fields >> word;) f.push_back(word);
  if (f.size() < 13) return std::nullopt;
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  use.cpuSeconds = double(std::stoll(f[11]) + std::stoll(f[12])) / double(sysconf(_SC_CLK_TCK));
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) use.rssKiB = std::stol(line.substr(6));
  return use;
}

// What every thread shares.
struct Run {
  Options options;
  tcp::endpoint server;
  online::MatchStart start;
  std::vector<std::uint8_t> create;
  std::vector<std::uint8_t> join;
  std::atomic<int> begun{0};
  std::atomic<int> failed{0};
  // From when every room has begun (set once) to the end.
  std::atomic<bool> measuring{false};
  std::atomic<bool> stopping{false};
  Clock::time_point measureFrom;
  std::mutex faultsMutex;
  std::vector<std::string> faults;

  void fault(const std::string& what) {
    if (failed++ < 5) {
      std::lock_guard lock(faultsMutex);
      faults.push_back(what);
    }
  }
};

// What one thread counts; summed at the end.
struct Tally {
  std::vector<std::uint32_t> latencyMicros;
  // How late each send was on its schedule: this program's own delay, which the latency holds.
  std::vector<std::uint32_t> lagMicros;
  std::uint64_t sent = 0, relayed = 0;  // while measuring
};

class Room;

// One player's connection.
class Player {
 public:
  Player(Room& room, net::io_context& io, int index) : room_(room), ws_(io), index_(index) {}
  void open(const std::string& target, std::vector<std::uint8_t> first);
  void send(std::vector<std::uint8_t> bytes);
  void play(Clock::time_point first);
  void stop();
  int index() const { return index_; }

  // When this player sent each Keys message, by seq, for the latency at the other player.
  std::array<Clock::time_point, 256> sentAt{};

 private:
  void read();
  void write();
  void tick();
  void received(const online::Message& message);

  Room& room_;
  websocket::stream<beast::tcp_stream> ws_;
  int index_;
  beast::flat_buffer buffer_;
  std::deque<std::vector<std::uint8_t>> queue_;
  bool writing_ = false;
  std::unique_ptr<net::steady_timer> timer_;
  Clock::time_point next_;
  std::uint32_t seq_ = 0;
  online::Frame through_ = 0;
  bool stopped_ = false;
};

// A match: its host and its guest, on one thread.
class Room {
 public:
  Room(Run& r, Tally& t, net::io_context& io, int number, std::function<void()> opened)
      : run(r),
        tally(t),
        random(std::uint64_t(number) * 7919 + 1),
        players{std::make_unique<Player>(*this, io, 0), std::make_unique<Player>(*this, io, 1)},
        number_(number),
        opened_(std::move(opened)) {}

  void open() { players[0]->open("/rooms/new", run.create); }
  void created(const online::Created& codes) {
    players[1]->open("/rooms/" + codes.guestCode, run.join);
  }
  void go() {
    if (++going_ != 2) return;
    ++run.begun;
    opened_();
    // The server sends many rooms their Go at once, where players on their own would begin at
    // moments of their own: each room's pace starts within one period of its own choosing, or
    // rooms that began together would all send in the same instant, every 50 ms.
    const auto first =
        Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<int>(
                           0, int(std::chrono::microseconds(keysEvery).count()))(random));
    for (auto& p : players) p->play(first);
  }
  void fail(const std::string& what) {
    if (failed_) return;
    failed_ = true;
    run.fault("room " + std::to_string(number_) + ": " + what);
    if (going_ < 2) opened_();
    for (auto& p : players) p->stop();
  }
  // Each room's players connect from a loopback address of the room's own (127.1.x.y), as
  // players on machines of their own would, so that the server's limits per address hold for
  // each room alone.
  std::string localAddress() const {
    return "127.1." + std::to_string(number_ / 250) + "." + std::to_string(1 + number_ % 250);
  }

  Run& run;
  Tally& tally;
  std::mt19937 random;
  std::array<std::unique_ptr<Player>, 2> players;

 private:
  int number_;
  int going_ = 0;
  bool failed_ = false;
  std::function<void()> opened_;
};

void Player::open(const std::string& target, std::vector<std::uint8_t> first) {
  auto& socket = beast::get_lowest_layer(ws_).socket();
  socket.open(tcp::v4());
  socket.bind({net::ip::make_address(room_.localAddress()), 0});
  beast::get_lowest_layer(ws_).async_connect(
      room_.run.server, [this, target, first = std::move(first)](beast::error_code e) mutable {
        if (e) return room_.fail("cannot connect: " + e.message());
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        ws_.set_option(websocket::stream_base::timeout{30s, websocket::stream_base::none(), false});
        ws_.binary(true);
        ws_.async_handshake(room_.run.options.host + ":" + room_.run.options.port, target,
                            [this, first = std::move(first)](beast::error_code h) mutable {
                              if (h) return room_.fail("no WebSocket: " + h.message());
                              send(std::move(first));
                              read();
                            });
      });
}

void Player::send(std::vector<std::uint8_t> bytes) {
  queue_.push_back(std::move(bytes));
  write();
}

void Player::write() {
  if (writing_ || queue_.empty() || stopped_) return;
  writing_ = true;
  ws_.async_write(net::buffer(queue_.front()), [this](beast::error_code e, std::size_t) {
    writing_ = false;
    if (e) return room_.fail("cannot send: " + e.message());
    queue_.pop_front();
    write();
  });
}

void Player::read() {
  ws_.async_read(buffer_, [this](beast::error_code e, std::size_t) {
    if (stopped_) return;
    if (e) return room_.fail("connection lost: " + e.message());
    const auto* data = static_cast<const std::uint8_t*>(buffer_.data().data());
    const online::Decoded decoded = online::decode(data, buffer_.size());
    buffer_.consume(buffer_.size());
    if (!decoded.error.empty()) return room_.fail("a malformed message: " + decoded.error);
    received(decoded.message);
    if (!stopped_) read();
  });
}

void Player::received(const online::Message& message) {
  if (const auto* relay = std::get_if<online::Relay>(&message)) {
    const Player& other = *room_.players[1 - index_];
    const Clock::time_point sent = other.sentAt[relay->keys.seq % other.sentAt.size()];
    if (relay->player != other.index()) return room_.fail("a Relay of the wrong player");
    if (!room_.run.measuring) return;
    ++room_.tally.relayed;
    if (sent >= room_.run.measureFrom)
      room_.tally.latencyMicros.push_back(std::uint32_t(
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count()));
  } else if (const auto* ping = std::get_if<online::Ping>(&message)) {
    send(online::encode(online::Pong{ping->nonce}));
  } else if (const auto* created = std::get_if<online::Created>(&message)) {
    room_.created(*created);
  } else if (std::holds_alternative<online::Go>(message)) {
    room_.go();
  } else if (std::holds_alternative<online::Welcome>(message)) {
  } else if (const auto* desync = std::get_if<online::Desync>(&message)) {
    room_.fail("a desync in second " + std::to_string(desync->second));
  } else if (const auto* refused = std::get_if<online::Refused>(&message)) {
    room_.fail("refused: " + refused->reason);
  } else if (const auto* ended = std::get_if<online::Ended>(&message)) {
    if (!room_.run.stopping) room_.fail("ended: " + ended->reason);
  } else if (std::holds_alternative<online::Peer>(message)) {
    if (!room_.run.stopping) room_.fail("told of its peer");
  } else {
    room_.fail("an unexpected message of type " + std::to_string(message.index() + 1));
  }
}

void Player::play(Clock::time_point first) {
  timer_ = std::make_unique<net::steady_timer>(ws_.get_executor());
  next_ = first;
  timer_->expires_at(next_);
  timer_->async_wait([this](beast::error_code e) {
    if (!e) tick();
  });
}

void Player::tick() {
  if (stopped_ || room_.run.stopping) return;
  if (room_.run.measuring)
    room_.tally.lagMicros.push_back(std::uint32_t(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - next_).count()));
  online::Keys keys;
  keys.seq = ++seq_;
  const online::Frame from = through_;
  through_ += framesPerMessage;
  keys.through = through_;
  if (std::uniform_int_distribution<int>(1, keyInMessages)(room_.random) == 1)
    keys.keys.push_back({online::Frame(from + 1 + room_.random() % framesPerMessage), 'A', 0x1E});
  sentAt[keys.seq % sentAt.size()] = Clock::now();
  send(online::encode(keys));
  if (room_.run.measuring) ++room_.tally.sent;
  if (seq_ % messagesPerSecond == 0) {
    const std::uint32_t second = seq_ / messagesPerSecond - 1;
    send(online::encode(online::Hashes{second, {std::uint16_t(second * 40503u)}}));
    if (room_.run.measuring) ++room_.tally.sent;
  }
  next_ += keysEvery;
  timer_->expires_at(next_);
  timer_->async_wait([this](beast::error_code e) {
    if (!e) tick();
  });
}

void Player::stop() {
  stopped_ = true;
  if (timer_) timer_->cancel();
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().close(ignored);
}

// One thread's rooms, opened a few at a time.
class Thread {
 public:
  Thread(Run& run, int first, int step) : run_(run), next_(first), step_(step) {}
  // Never sleeps: a thread that waits in the kernel must be woken for each message, and on
  // the loopback the server's core pays for that wake with every message it sends, which
  // would measure the kernel's wake-ups and not the server (a network card takes that cost
  // off the server's core).
  void run() {
    for (int i = 0; i < openingAtOnce; ++i) openNext();
    while (!finished_) io_.poll();
  }
  void stop() {
    net::post(io_, [this] {
      for (auto& room : rooms_)
        for (auto& p : room->players) p->stop();
    });
  }
  void finish() { finished_ = true; }
  Tally tally;

 private:
  void openNext() {
    if (next_ >= run_.options.rooms) return;
    rooms_.push_back(std::make_unique<Room>(run_, tally, io_, next_, [this] { openNext(); }));
    next_ += step_;
    rooms_.back()->open();
  }

  Run& run_;
  net::io_context io_;
  int next_, step_;
  std::vector<std::unique_ptr<Room>> rooms_;
  std::atomic<bool> finished_{false};
};

int cpusAllowed() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

std::uint32_t percentile(std::vector<std::uint32_t>& v, double p) {
  if (v.empty()) return 0;
  const auto at = v.begin() + std::ptrdiff_t(double(v.size() - 1) * p);
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

std::string ms(std::uint32_t micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f ms", micros / 1000.0);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  frontend::OptionParser::Request request{};
  const std::optional<Options> options = parse(argc, argv, request);
  if (!options) return 2;
  if (request == frontend::OptionParser::Request::help) {
    std::cout << help;
    return 0;
  }
  if (request == frontend::OptionParser::Request::version) {
    std::cout << "scribblot-server-load " << SCRIBBLOT_VERSION << "\n";
    return 0;
  }

  Run run;
  run.options = *options;
  {
    net::io_context io;
    beast::error_code e;
    const auto found = tcp::resolver(io).resolve(options->host, options->port, e);
    if (e || found.empty()) {
      std::cerr << "scribblot-server-load: cannot find " << options->host << "\n";
      return 1;
    }
    run.server = *found.begin();
  }
  run.start = matchStart();
  run.create = online::encode(online::Create{online::protocolVersion, run.start});
  run.join = online::encode(
      online::Join{online::protocolVersion, run.start.gameVersion, online::dataSetHash(run.start)});

  const std::optional<ProcessUse> idle = processUse(options->serverPid);
  // A few threads, each never idle (Thread::run): more of them share the machine's cores with
  // the server and slow it down.
  const int threadCount = options->threads ? options->threads : std::min(4, cpusAllowed());
  std::vector<std::unique_ptr<Thread>> threads;
  for (int t = 0; t < threadCount; ++t)
    threads.push_back(std::make_unique<Thread>(run, t, threadCount));
  std::vector<std::thread> running;
  const auto opening = Clock::now();
  for (auto& t : threads) running.emplace_back([&t] { t->run(); });

  // Every room begun (or failed to), then the measured time.
  while (run.begun + run.failed < options->rooms) std::this_thread::sleep_for(10ms);
  const double openSeconds = std::chrono::duration<double>(Clock::now() - opening).count();
  // What the opening left queued is not the relay's steady state.
  std::this_thread::sleep_for(std::chrono::seconds(options->settle));
  run.measureFrom = Clock::now();
  run.measuring = true;
  const std::optional<ProcessUse> begun = processUse(options->serverPid);
  std::this_thread::sleep_for(std::chrono::seconds(options->seconds));
  const std::optional<ProcessUse> end = processUse(options->serverPid);
  const double measured = std::chrono::duration<double>(Clock::now() - run.measureFrom).count();
  run.measuring = false;
  run.stopping = true;
  for (auto& t : threads) t->stop();
  std::this_thread::sleep_for(200ms);
  for (auto& t : threads) t->finish();
  for (auto& r : running) r.join();

  std::vector<std::uint32_t> latency, lag;
  std::uint64_t sent = 0, relayed = 0;
  for (auto& t : threads) {
    latency.insert(latency.end(), t->tally.latencyMicros.begin(), t->tally.latencyMicros.end());
    lag.insert(lag.end(), t->tally.lagMicros.begin(), t->tally.lagMicros.end());
    sent += t->tally.sent;
    relayed += t->tally.relayed;
  }
  const std::uint32_t p50 = percentile(latency, 0.50), p99 = percentile(latency, 0.99);
  const std::uint32_t most =
      latency.empty() ? 0 : *std::max_element(latency.begin(), latency.end());

  std::printf("rooms: %d begun of %d in %.1f s, %d failed\n", run.begun.load(), options->rooms,
              openSeconds, run.failed.load());
  std::printf("measured: %.1f s from %d s after every room had begun, on %d threads\n", measured,
              options->settle, threadCount);
  std::printf("messages a second: %.0f sent by the players, %.0f Keys relayed to them\n",
              double(sent) / measured, double(relayed) / measured);
  std::printf(
      "latency, a player's send to the other player's receipt: p50 %s, p99 %s, max %s (%zu "
      "Keys)\n",
      ms(p50).c_str(), ms(p99).c_str(), ms(most).c_str(), latency.size());
  const std::uint32_t lagP99 = percentile(lag, 0.99);
  std::printf("the generator's own lag, a send past its time: p50 %s, p99 %s\n",
              ms(percentile(lag, 0.50)).c_str(), ms(lagP99).c_str());
  if (lagP99 > p99TargetMicros / 2)
    std::printf("the generator fell behind (is the machine busy?): the latency is its as well\n");
  std::string targets = "targets: " + std::to_string(minimumRooms) + " rooms " +
                        (run.begun >= minimumRooms && run.failed == 0 ? "met" : "MISSED") +
                        "; p99 within 2 ms " + (p99 <= p99TargetMicros ? "met" : "MISSED");
  if (idle && begun && end) {
    const double cpu = 100 * (end->cpuSeconds - begun->cpuSeconds) / measured;
    const auto perRoom = [&](const ProcessUse& u) {
      return double(u.rssKiB - idle->rssKiB) / std::max(1, run.begun.load());
    };
    std::printf("server CPU: %.0f %% of a core while playing\n", cpu);
    std::printf(
        "server memory: %ld KiB at start, %ld KiB with the rooms begun (%.1f KiB a room), %ld "
        "KiB at the end (%.1f KiB a room)\n",
        idle->rssKiB, begun->rssKiB, perRoom(*begun), end->rssKiB, perRoom(*end));
    targets += std::string("; ") + std::to_string(kibPerRoomTarget) + " KiB a room " +
               (perRoom(*end) <= kibPerRoomTarget ? "met" : "MISSED");
  }
  std::cout << targets << std::endl;
  for (const std::string& f : run.faults) std::cout << "fault: " << f << "\n";
  return run.failed == 0 && !latency.empty() ? 0 : 1;
}
