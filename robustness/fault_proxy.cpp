// scribblot-fault-proxy: a slow and unsteady network between the games and the server, for
// tests. It listens on 127.0.0.1 (a free port, printed as the server prints its own) and passes
// each connection on to the server; on a WebSocket connection it holds every message, in each
// direction, for a delay of its own (--delay plus or minus --jitter, drawn per message from
// --seed), so that messages fall behind one another and arrive out of their order, as they may
// between two machines. --keep-order keeps their order and only delays them.
// --tamper-chmlist makes a desync on purpose (robustness/welcome_tamper.h). Any other connection
// (a page's file, /healthz) is passed on byte for byte.
//
// It never outlives the test that started it: it ends when its parent does, and after
// --lifetime seconds in any case.
#include <sys/prctl.h>
#include <unistd.h>

// Boost 1.74's Asio uses std::exchange without including <utility>.
// clang-format off
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
// clang-format on

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "frontends/shared/option_parser.h"
#include "robustness/welcome_tamper.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using Socket = websocket::stream<beast::tcp_stream>;

constexpr std::string_view help =
    "usage: scribblot-fault-proxy --upstream HOST:PORT [OPTION]...\n"
    "Passes connections on to a SCRIBBLOT! server, delaying each WebSocket message on the way.\n"
    "\n"
    "  --upstream HOST:PORT   the server to pass every connection on to\n"
    "  --delay MS             hold each message this many milliseconds (default 0)\n"
    "  --jitter MS            plus or minus up to this much, drawn per message (default 0)\n"
    "  --seed N               the seed of the draws (default 1)\n"
    "  --keep-order           deliver the messages of a direction in their order\n"
    "  --tamper-chmlist BYTE  add one to this byte of the champion list in the first Welcome\n"
    "                         sent to a game, its hash made to match\n"
    "  --lifetime S           end after S seconds (default 60); it also ends with its parent\n"
    "  --help                 show this help and end\n";
constexpr std::string_view usage =
    "usage: scribblot-fault-proxy --upstream HOST:PORT [--delay MS] [--jitter MS] [--seed N] "
    "[--keep-order] [--tamper-chmlist BYTE] [--lifetime S] [--help]";

struct Options {
  std::string upstreamHost, upstreamPort;
  // Held in microseconds although the options take milliseconds, so the jitter is drawn in finer
  // steps than it is given.
  std::chrono::microseconds delay{0}, jitter{0};
  std::uint64_t seed = 1;
  bool keepOrder = false;
  std::optional<std::size_t> tamperByte;
  std::chrono::seconds lifetime{60};
};

using frontend::wholeNumber;

// Returns nothing after printing the fault and the usage. Otherwise the caller must look at
// request before using the options, as help and version requests come back without an upstream.
std::optional<Options> parse(int argc, char** argv, frontend::OptionParser::Request& request) {
  Options o;
  frontend::OptionParser parser;
  parser.option("--upstream", [&](const auto& v) {
    return frontend::readHostPort("--upstream", v[0], o.upstreamHost, o.upstreamPort);
  });
  // Builds the handler for a millisecond option. The name is captured by value because the handler
  // outlives this call, while into refers to a field of o, which lives until the parsing is done.
  const auto milliseconds = [](const std::string& name, std::chrono::microseconds& into) {
    return [&into, name](const std::vector<std::string>& v) -> std::string {
      const auto ms = wholeNumber<unsigned>(v[0]);
      if (!ms || *ms > 600'000) return name + " needs milliseconds from 0 to 600000";
      into = std::chrono::milliseconds(*ms);
      return {};
    };
  };
  parser.option("--delay", milliseconds("--delay", o.delay));
  parser.option("--jitter", milliseconds("--jitter", o.jitter));
  parser.option("--seed", [&](const auto& v) -> std::string {
    const auto seed = wholeNumber<std::uint64_t>(v[0]);
    if (!seed) return "--seed needs a whole number";
    o.seed = *seed;
    return {};
  });
  parser.flag("--keep-order", [&] { o.keepOrder = true; });
  parser.option("--tamper-chmlist", [&](const auto& v) -> std::string {
    // A value that is not a whole number leaves tamperByte empty, which serves both as the fault
    // and as "no tampering".
    o.tamperByte = wholeNumber<std::size_t>(v[0]);
    return o.tamperByte ? "" : "--tamper-chmlist needs a byte's offset";
  });
  parser.option("--lifetime", [&](const auto& v) -> std::string {
    const auto s = wholeNumber<unsigned>(v[0]);
    if (!s || *s == 0 || *s > 86'400) return "--lifetime needs seconds from 1 to 86400";
    o.lifetime = std::chrono::seconds(*s);
    return {};
  });
  std::string fault = parser.parse(std::vector<std::string_view>(argv + 1, argv + argc));
  request = parser.request();
  // Asked for only on a real run, so that --help works on its own.
  if (fault.empty() && request == frontend::OptionParser::Request::run && o.upstreamHost.empty())
    fault = "--upstream is needed";
  if (!fault.empty()) {
    std::cerr << "scribblot-fault-proxy: " << fault << "\n" << usage << "\n";
    return std::nullopt;
  }
  return o;
}

// What the whole proxy shares: its options, the server's address, and whether the one tampered
// Welcome has gone by.
struct Shared {
  Options options;
  tcp::resolver::results_type upstream;
  // Counts the connections whose first request was read; the seeds of a Bridge are derived from
  // it.
  std::uint64_t connections = 0;
  bool tampered = false;
};

// A WebSocket connection between a game and the server, at the level of messages.
class Bridge : public std::enable_shared_from_this<Bridge> {
 public:
  Bridge(Shared& shared, tcp::socket game, http::request<http::string_body> upgrade)
      : shared_(shared),
        game_(std::move(game)),
        server_(game_.get_executor()),
        upgrade_(std::move(upgrade)),
        toServer_(shared, game_, server_, seedOf(shared, 0), false),
        toGame_(shared, server_, game_, seedOf(shared, 1), true) {}

  // Connects to the server before the game's upgrade is answered, so a failure can still be told
  // to the game as an ordinary HTTP response.
  void start() {
    for (Socket* s : {&game_, &server_}) {
      // Each handshake gets ten seconds. After it there is no idle limit and no keep-alive ping,
      // so a quiet game is not cut off by the proxy. Messages up to 16 MiB are taken.
      s->set_option(websocket::stream_base::timeout{std::chrono::seconds(10),
                                                    websocket::stream_base::none(), false});
      s->read_message_max(16 << 20);
    }
    beast::get_lowest_layer(server_).async_connect(
        shared_.upstream, [self = shared_from_this()](beast::error_code e, const auto&) {
          if (e) return self->refuse(http::status::bad_gateway);
          self->handshake();
        });
  }

 private:
  // One direction: each message read from `from` waits for its time, then goes to `to` in the
  // order the times fall.
  struct Way {
    Way(Shared& s, Socket& f, Socket& t, std::uint64_t seed, bool tg)
        : shared(s), from(f), to(t), timer(f.get_executor()), random(seed), toGame(tg) {}
    Shared& shared;
    Socket& from;
    Socket& to;
    net::steady_timer timer;
    std::mt19937_64 random;
    bool toGame;
    beast::flat_buffer buffer;
    struct Message {
      std::vector<std::uint8_t> bytes;
      bool binary = true;
    };
    // Ordered by due time, then by the number of the message. The number keeps two messages due at
    // the same instant in reading order and stops the second from being lost as a duplicate key.
    std::map<std::pair<Clock::time_point, std::uint64_t>, Message> waiting;
    std::uint64_t count = 0;
    Clock::time_point lastDue{};
    // The front message stays here while it is being written. A deque does not move its elements
    // on push_back, so the bytes handed to async_write stay valid when more messages fall due.
    std::deque<Message> due;
    // A WebSocket stream allows one message write at a time, and this flag holds the others back.
    bool writing = false;
    bool ended = false;                             // nothing more comes from `from`
    std::optional<websocket::close_reason> closed;  // how it ended, when it was closed
  };

  // Gives each direction of each connection a seed of its own: the first connection adds 2 and 3,
  // the second 4 and 5. The draws repeat under the same --seed as long as the connections arrive
  // in the same order. The product may wrap, which is well defined for unsigned numbers.
  static std::uint64_t seedOf(Shared& shared, int way) {
    return shared.options.seed * 0x9E3779B97F4A7C15ull + shared.connections * 2 + way;
  }

  // Works only before the game's upgrade is accepted, since it writes plain HTTP under the
  // WebSocket layer. The handler holds the response so that it lives until the write is over.
  void refuse(http::status status) {
    auto response = std::make_shared<http::response<http::string_body>>(status, 11);
    response->body() = "the fault proxy could not reach the server\n";
    response->prepare_payload();
    http::async_write(game_.next_layer(), *response,
                      [self = shared_from_this(), response](beast::error_code, std::size_t) {
                        beast::error_code ignored;
                        beast::get_lowest_layer(self->game_)
                            .socket()
                            .shutdown(tcp::socket::shutdown_both, ignored);
                      });
  }

  void handshake() {
    // The server sees the game's own request: its Host (against which it checks the Origin),
    // its Origin and the rest, all but what belongs to this one hop.
    server_.set_option(websocket::stream_base::decorator(
        [fields = upgrade_.base()](websocket::request_type& request) {
          for (const auto& field : fields) {
            // The host is given to async_handshake itself, and Beast makes the connection,
            // upgrade, key, version and extension fields for its own handshake. Copying the game's
            // would set two versions of them side by side.
            switch (field.name()) {
              case http::field::host:
              case http::field::connection:
              case http::field::upgrade:
              case http::field::sec_websocket_key:
              case http::field::sec_websocket_version:
              case http::field::sec_websocket_extensions:
                break;
              default:
                request.insert(field.name_string(), field.value());
            }
          }
        }));
    server_.async_handshake(
        serverAnswer_, std::string(upgrade_[http::field::host]), std::string(upgrade_.target()),
        [self = shared_from_this()](beast::error_code e) {
          if (e) {
            // Refused (an Origin, a full server): the game gets the server's answer.
            if (e != websocket::error::upgrade_declined)
              return self->refuse(http::status::bad_gateway);
            // Sets the length fields to fit the body held here. The answer is a member because it
            // must outlive this handler until the write ends.
            self->serverAnswer_.prepare_payload();
            http::async_write(self->game_.next_layer(), self->serverAnswer_,
                              [self](beast::error_code, std::size_t) {
                                beast::error_code ignored;
                                beast::get_lowest_layer(self->game_)
                                    .socket()
                                    .shutdown(tcp::socket::shutdown_both, ignored);
                              });
            return;
          }
          // The game is accepted only after the server has agreed, from the request that Arrival
          // has already read off the socket. Both directions start reading after that, so no
          // message meets an unfinished handshake.
          self->game_.async_accept(self->upgrade_, [self](beast::error_code accepted) {
            if (accepted) return self->drop();
            self->read(self->toServer_);
            self->read(self->toGame_);
          });
        });
  }

  // Keeps one read going per direction until it fails. Each handler holds the Bridge through self,
  // which also keeps the reference to way valid.
  void read(Way& way) {
    way.from.async_read(
        way.buffer, [self = shared_from_this(), &way](beast::error_code e, std::size_t) {
          if (e) {
            // An end or error does not discard the messages still held; flush waits until they are
            // delivered.
            way.ended = true;
            if (e == websocket::error::closed) way.closed = way.from.reason();
            return self->flush(way);
          }
          const auto data = static_cast<const std::uint8_t*>(way.buffer.data().data());
          Way::Message message{{data, data + way.buffer.size()}, way.from.got_binary()};
          // Must come before the next read, which would otherwise append its message to this one.
          way.buffer.consume(way.buffer.size());
          if (way.toGame) self->tamper(message.bytes);
          self->hold(way, std::move(message));
          // The next read starts at once instead of after the delivery, so several messages can
          // wait together and overtake one another.
          self->read(way);
        });
  }

  void tamper(std::vector<std::uint8_t>& bytes) {
    if (!shared_.options.tamperByte || shared_.tampered) return;
    faults::Tampered t = faults::tamperChampionList(bytes, *shared_.options.tamperByte);
    if (!t.fault.empty()) std::cerr << "scribblot-fault-proxy: " << t.fault << "\n";
    // An empty result means that this message was left as it is. The flag stays unset, so later
    // messages are tried until one is changed, and after that none is, on any connection.
    if (t.message.empty()) return;
    shared_.tampered = true;
    bytes = std::move(t.message);
    std::cerr << "scribblot-fault-proxy: changed byte " << *shared_.options.tamperByte
              << " of the chmlist in a Welcome\n";
  }

  void hold(Way& way, Way::Message message) {
    const Options& o = shared_.options;
    // With a delay of 50 ms and a jitter of 20 ms the wait falls between 30 and 70 ms. When the
    // jitter is larger than the delay, a sum below zero becomes 0 and the message is due at once.
    std::uniform_int_distribution<std::int64_t> draw(-o.jitter.count(), o.jitter.count());
    const auto wait = std::max<std::int64_t>(0, o.delay.count() + draw(way.random));
    Clock::time_point at = Clock::now() + std::chrono::microseconds(wait);
    // A message due at 80 ms behind one due at 100 ms is moved to 100 ms, and its higher number
    // then places it second.
    if (o.keepOrder) at = std::max(at, way.lastDue);
    way.lastDue = at;
    // Worked out before the message is inserted. The timer is already set for the earliest
    // message, so it needs setting again only when the new one is due before that.
    const bool first = way.waiting.empty() || at < way.waiting.begin()->first.first;
    way.waiting.emplace(std::pair(at, way.count++), std::move(message));
    if (first) wake(way);
  }

  // Sets the way's timer for its first waiting message.
  void wake(Way& way) {
    // Setting a new expiry cancels the wait in progress, whose handler then gets an error and
    // returns, so moving the timer forward does not deliver anything twice.
    way.timer.expires_at(way.waiting.begin()->first.first);
    way.timer.async_wait([self = shared_from_this(), &way](beast::error_code e) {
      if (e) return;  // set again for an earlier message
      const auto now = Clock::now();
      // Takes everything due by now, as several messages may share an instant or the handler may
      // run late. They go to due in order of time, and the timer is set for the rest.
      while (!way.waiting.empty() && way.waiting.begin()->first.first <= now) {
        way.due.push_back(std::move(way.waiting.begin()->second));
        way.waiting.erase(way.waiting.begin());
      }
      if (!way.waiting.empty()) self->wake(way);
      self->write(way);
    });
  }

  // Sends the due messages one after another, each completion starting the next. A call during a
  // write returns at once because the completion will find the new message. With nothing to send,
  // it gives flush its chance to end the direction.
  void write(Way& way) {
    if (way.writing) return;
    if (way.due.empty()) return flush(way);
    way.writing = true;
    // Text stays text and binary stays binary, as the type was when the message was read.
    way.to.binary(way.due.front().binary);
    way.to.async_write(net::buffer(way.due.front().bytes),
                       [self = shared_from_this(), &way](beast::error_code e, std::size_t) {
                         way.writing = false;
                         // After a failed write the connection cannot carry on, so both sides are
                         // closed.
                         if (e) return self->drop();
                         way.due.pop_front();
                         self->write(way);
                       });
  }

  // Once a way has ended and everything it held is delivered, its other end ends the same way:
  // closed with the same reason, or cut off.
  void flush(Way& way) {
    // Tried both when reading ends and when the due messages run out, since either may come last.
    // Until all four conditions hold, a later completion will try again.
    if (!way.ended || way.writing || !way.due.empty() || !way.waiting.empty()) return;
    if (!way.closed) return cut(way.to);
    way.to.async_close(*way.closed,
                       [self = shared_from_this(), &way](beast::error_code) { self->cut(way.to); });
  }

  // Errors are ignored because the socket may be closed already. Closing it also ends its pending
  // operations with an error, and their handlers then let go of the Bridge.
  static void cut(Socket& socket) {
    beast::error_code ignored;
    beast::get_lowest_layer(socket).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(socket).socket().close(ignored);
  }
  void drop() {
    cut(game_);
    cut(server_);
  }

  Shared& shared_;
  // The order of these members matters: server_ takes its executor from game_, and the two ways at
  // the end keep references to both sockets and take their timers' executors from them.
  Socket game_;
  Socket server_;
  http::request<http::string_body> upgrade_;
  websocket::response_type serverAnswer_;
  Way toServer_, toGame_;
};

// A connection that is not a WebSocket: passed on as it comes, both ways.
class Pipe : public std::enable_shared_from_this<Pipe> {
 public:
  Pipe(Shared& shared, tcp::socket game, http::request<http::string_body> request,
       beast::flat_buffer rest)
      : shared_(shared),
        game_(std::move(game)),
        server_(game_.get_executor()),
        request_(std::move(request)),
        rest_(std::move(rest)) {}

  // The first request was parsed to tell its kind, so it is written out again from its parsed
  // form. What follows it goes through as raw bytes.
  void start() {
    net::async_connect(server_, shared_.upstream,
                       [self = shared_from_this()](beast::error_code e, const tcp::endpoint&) {
                         if (e) return self->stop();
                         http::async_write(self->server_, self->request_,
                                           [self](beast::error_code written, std::size_t) {
                                             if (written) return self->stop();
                                             self->sendRest();
                                           });
                       });
  }

 private:
  void sendRest() {
    // Arrival may have read past the end of the first request. Those bytes must reach the server
    // before the game's further ones, so the pumps start only afterwards.
    net::async_write(server_, rest_.data(),
                     [self = shared_from_this()](beast::error_code e, std::size_t) {
                       if (e) return self->stop();
                       self->pump(self->game_, self->server_, self->up_);
                       self->pump(self->server_, self->game_, self->down_);
                     });
  }
  void pump(tcp::socket& from, tcp::socket& to, std::array<char, 16384>& buffer) {
    from.async_read_some(net::buffer(buffer), [self = shared_from_this(), &from, &to, &buffer](
                                                  beast::error_code e, std::size_t n) {
      // The end of one direction closes only the sending side of the other socket. A client that
      // has finished sending can therefore still receive its whole answer through the other pump.
      if (e) {
        beast::error_code ignored;
        to.shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      // The next read waits for the whole write, so the buffer is not overwritten while in use,
      // and a slow receiver slows the sender down.
      net::async_write(to, net::buffer(buffer.data(), n),
                       [self, &from, &to, &buffer](beast::error_code written, std::size_t) {
                         if (written) return self->stop();
                         self->pump(from, to, buffer);
                       });
    });
  }
  void stop() {
    beast::error_code ignored;
    game_.close(ignored);
    server_.close(ignored);
  }

  Shared& shared_;
  tcp::socket game_, server_;
  http::request<http::string_body> request_;
  beast::flat_buffer rest_;
  // One buffer for each direction, since both pumps run at the same time.
  std::array<char, 16384> up_{}, down_{};
};

// Reads a connection's first request to tell a WebSocket from the rest.
class Arrival : public std::enable_shared_from_this<Arrival> {
 public:
  Arrival(Shared& shared, tcp::socket socket) : shared_(shared), socket_(std::move(socket)) {}
  void start() {
    // A first request with a body over 1 MiB fails to parse. After any error nothing holds the
    // Arrival, and its socket closes with it.
    parser_.body_limit(1 << 20);
    http::async_read(
        socket_, buffer_, parser_, [self = shared_from_this()](beast::error_code e, std::size_t) {
          if (e) return;
          auto request = self->parser_.release();
          // Counted before the Bridge is made, because its constructor reads the number for its
          // seeds.
          ++self->shared_.connections;
          if (websocket::is_upgrade(request)) {
            std::make_shared<Bridge>(self->shared_, std::move(self->socket_), std::move(request))
                ->start();
          } else {
            std::make_shared<Pipe>(self->shared_, std::move(self->socket_), std::move(request),
                                   std::move(self->buffer_))
                ->start();
          }
        });
  }

 private:
  Shared& shared_;
  tcp::socket socket_;
  beast::flat_buffer buffer_;
  http::request_parser<http::string_body> parser_;
};

void accept(tcp::acceptor& acceptor, Shared& shared) {
  acceptor.async_accept([&acceptor, &shared](beast::error_code e, tcp::socket socket) {
    if (!e) std::make_shared<Arrival>(shared, std::move(socket))->start();
    // Waits for the next connection even after a failed accept. The acceptor and shared are held
    // by reference, so both must last as long as the handlers run.
    accept(acceptor, shared);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Ends with the test that started it, even one killed before it could say so.
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent died before prctl took effect, no signal would come. By then this process has
  // another parent, so the changed number shows it.
  if (getppid() != parent) return 1;

  frontend::OptionParser::Request request{};
  const std::optional<Options> options = parse(argc, argv, request);
  if (!options) return 2;
  if (request == frontend::OptionParser::Request::help) {
    std::cout << help;
    return 0;
  }
  if (request == frontend::OptionParser::Request::version) {
    std::cout << "scribblot-fault-proxy " << SCRIBBLOT_VERSION << "\n";
    return 0;
  }

  // Only this thread runs the handlers, so no two run at once and the shared state needs no lock.
  net::io_context io;
  Shared shared{*options, {}};
  beast::error_code e;
  // Looked up once before listening; all connections use the same list of addresses.
  shared.upstream = tcp::resolver(io).resolve(options->upstreamHost, options->upstreamPort, e);
  if (e) {
    std::cerr << "scribblot-fault-proxy: cannot find " << options->upstreamHost << ": "
              << e.message() << "\n";
    return 1;
  }
  // Port 0 lets the system choose a free one. The acceptor is listening before the port is
  // printed, so a test may connect as soon as it reads the line, which endl flushes.
  tcp::acceptor acceptor(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
  accept(acceptor, shared);
  std::cout << "listening on http://127.0.0.1:" << acceptor.local_endpoint().port() << std::endl;

  net::steady_timer lifetime(io, options->lifetime);
  // Stopping makes run return even with connections open, whatever their handlers still wait for.
  lifetime.async_wait([&io](beast::error_code) { io.stop(); });
  io.run();
  return 0;
}
