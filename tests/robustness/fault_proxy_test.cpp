// The fault proxy between a game and a stand-in server: what each side receives, and when.
#include <gtest/gtest.h>

// Boost 1.74's Asio uses std::exchange without including <utility>.
// clang-format off
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast.hpp>
// clang-format on

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "formats/replay_format.h"
#include "online/messages.h"
#include "tests/support/listening_program.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

const std::string refusedOrigin = "http://elsewhere.example";

struct Arrival {
  Bytes bytes;
  Clock::time_point at;
};

// Stands in for the server: greets each WebSocket with the same messages, then keeps each
// message it receives (with its time) and sends it back. A plain request is answered with the
// Host and Origin it came with, which it also keeps for a WebSocket's.
class Upstream {
 public:
  // Port 0 lets the system pick a free port, which port() reports. The first accept is queued
  // before the thread runs io_, since run() returns at once when it has no work. The thread starts
  // in the body, when every member its handlers use exists.
  explicit Upstream(std::vector<Bytes> greeting)
      : greeting_(std::move(greeting)), acceptor_(io_, {net::ip::make_address("127.0.0.1"), 0}) {
    accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  // The handlers use this object's members, so the thread must have ended before any of them is
  // destroyed.
  ~Upstream() {
    io_.stop();
    thread_.join();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }
  std::vector<Arrival> received() {
    // The io_ thread appends while the test thread reads, so the list is copied under the lock.
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::string headersSeen() {
    std::lock_guard lock(mutex_);
    return headers_;
  }

 private:
  // One accepted connection. The WebSocket stream only refers to the socket, so the same socket
  // can first carry the HTTP request; socket must therefore be declared before ws. Each pending
  // handler holds a shared_ptr to the connection, which keeps the buffers alive until the
  // operation is done.
  struct Connection {
    explicit Connection(tcp::socket s) : socket(std::move(s)), ws(socket) {}
    tcp::socket socket;
    websocket::stream<tcp::socket&> ws;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    http::response<http::string_body> response;
    // Index of the next greeting message to send.
    std::size_t greeted = 0;
  };

  void accept() {
    acceptor_.async_accept([this](beast::error_code e, tcp::socket socket) {
      if (e) return;
      auto c = std::make_shared<Connection>(std::move(socket));
      http::async_read(c->socket, c->buffer, c->request,
                       [this, c](beast::error_code r, std::size_t) {
                         if (!r) answer(c);
                       });
      // Queues the next accept, so a test can open several connections to one server.
      accept();
    });
  }
  void answer(const std::shared_ptr<Connection>& c) {
    {
      // headers_ is shared with headersSeen(), so it is written, and copied into the response
      // body, under the lock.
      std::lock_guard lock(mutex_);
      headers_ = "Host: " + std::string(c->request[http::field::host]) +
                 ", Origin: " + std::string(c->request[http::field::origin]);
      c->response = http::response<http::string_body>(http::status::ok, 11, headers_);
    }
    // As the server refuses a page of a foreign origin.
    if (std::string(c->request[http::field::origin]) == refusedOrigin)
      c->response.result(http::status::forbidden);
    // Plain requests and refused upgrades end here with an ordinary response. The empty write
    // handler is there to hold the connection until the response is out; letting go of it then
    // closes the socket.
    if (!websocket::is_upgrade(c->request) || c->response.result() == http::status::forbidden) {
      c->response.prepare_payload();
      c->response.keep_alive(false);
      http::async_write(c->socket, c->response, [c](beast::error_code, std::size_t) {});
      return;
    }
    c->ws.binary(true);
    // The request has already been read from the socket, so it is handed over here; an accept
    // without it would wait for a second one.
    c->ws.async_accept(c->request, [this, c](beast::error_code e) {
      if (!e) greet(c);
    });
  }
  // Sends one greeting message and continues from its completion handler, because a Beast stream
  // allows only one write at a time. After the last one, or at once with an empty greeting, it
  // goes on to echo.
  void greet(const std::shared_ptr<Connection>& c) {
    if (c->greeted == greeting_.size()) return echo(c);
    c->ws.async_write(net::buffer(greeting_[c->greeted++]),
                      [this, c](beast::error_code e, std::size_t) {
                        if (!e) greet(c);
                      });
  }
  void echo(const std::shared_ptr<Connection>& c) {
    // A read appends to the buffer, so the previous message has to be removed first.
    c->buffer.clear();
    c->ws.async_read(c->buffer, [this, c](beast::error_code e, std::size_t) {
      if (e) return;
      const auto* data = static_cast<const std::uint8_t*>(c->buffer.data().data());
      Bytes bytes(data, data + c->buffer.size());
      {
        std::lock_guard lock(mutex_);
        // Recorded before the echo is sent: once a game has its echo, the arrival is certain to be
        // in the list.
        received_.push_back({bytes, Clock::now()});
      }
      // The next read waits for this write, which still uses the buffer. It also means echoes
      // leave in the order of arrival, so any other order comes from the proxy.
      c->ws.async_write(net::buffer(c->buffer.data()), [this, c](beast::error_code w, std::size_t) {
        if (!w) echo(c);
      });
    });
  }

  std::vector<Bytes> greeting_;
  net::io_context io_;
  tcp::acceptor acceptor_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Arrival> received_;
  std::string headers_;
};

ListeningProgram proxy(std::uint16_t upstream, std::vector<std::string> options) {
  // The lifetime makes the proxy end by itself after 20 seconds, even if a test leaves it running.
  std::vector<std::string> args{SCRIBBLOT_FAULT_PROXY, "--upstream",
                                "127.0.0.1:" + std::to_string(upstream), "--lifetime", "20"};
  args.insert(args.end(), options.begin(), options.end());
  return ListeningProgram(args);
}

// A game's connection through the proxy.
class Game {
 public:
  explicit Game(std::uint16_t port, const std::string& origin = "") : ws_(io_) {
    ws_.next_layer().connect({net::ip::make_address("127.0.0.1"), port});
    // The decorator changes the handshake request, so it has to be set before handshake(). Without
    // an origin, the header is left out.
    ws_.set_option(websocket::stream_base::decorator([origin](websocket::request_type& r) {
      if (!origin.empty()) r.set(http::field::origin, origin);
    }));
    // The Host sent is the proxy's own address and port, not those of the server behind it.
    ws_.handshake("127.0.0.1:" + std::to_string(port), "/rooms/new");
    ws_.binary(true);
  }
  void send(const Bytes& bytes) { ws_.write(net::buffer(bytes)); }
  // Blocks until one whole message has arrived; a closed connection throws and fails the test.
  Bytes receive() {
    beast::flat_buffer buffer;
    ws_.read(buffer);
    const auto* data = static_cast<const std::uint8_t*>(buffer.data().data());
    return {data, data + buffer.size()};
  }

 private:
  net::io_context io_;
  websocket::stream<tcp::socket> ws_;
};

// The low byte, the high byte and a filler: 300 becomes 0x2C, 0x01, 0xAB.
Bytes numbered(int n) {
  return {std::uint8_t(n), std::uint8_t(n >> 8), 0xAB};
}
// Goes by the length alone: three bytes give a number, as 0x2C | 0x01 << 8 = 300, and other
// lengths give -1.
int numberOf(const Bytes& b) {
  return b.size() == 3 ? b[0] | b[1] << 8 : -1;
}

struct Timing {
  std::vector<int> order;             // the numbers in the order they arrived
  std::vector<Clock::duration> held;  // each message's time on the way, by its number
  std::vector<int> echoOrder;         // as they came back to the game
};

// Sends `count` numbered messages at once and waits for every one to come back.
Timing sendBurst(std::uint16_t proxyPort, Upstream& upstream, int count) {
  Game game(proxyPort);
  std::vector<Clock::time_point> sent(count);
  for (int i = 0; i < count; ++i) {
    sent[i] = Clock::now();
    game.send(numbered(i));
  }
  Timing t;
  // Starts every time at zero, so a number that never arrives fails the lower limit of the delay.
  t.held.resize(count);
  // All echoes are awaited before received() is read, which ensures that every arrival is already
  // recorded.
  for (int i = 0; i < count; ++i) t.echoOrder.push_back(numberOf(game.receive()));
  for (const Arrival& a : upstream.received()) {
    const int n = numberOf(a.bytes);
    t.order.push_back(n);
    // The check keeps a message that is not one of ours, numbered -1, from indexing outside held.
    // Both times come from the steady clock of this one process, so they can be subtracted.
    if (n >= 0 && n < count) t.held[n] = a.at - sent[n];
  }
  return t;
}

std::vector<int> inOrder(int count) {
  std::vector<int> v(count);
  for (int i = 0; i < count; ++i) v[i] = i;
  return v;
}

TEST(FaultProxy, HoldsEachMessageForItsDelayAndReordersThemUnlessToldToKeepTheirOrder) {
  constexpr int count = 40;
  struct Case {
    bool keepOrder;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.keepOrder ? "--keep-order" : "reordering");
    // A new server and proxy for each case, so the arrivals of the first case are not counted in
    // the second.
    Upstream upstream({});
    // Each delay lies between 40 - 30 = 10 and 40 + 30 = 70 ms. Messages sent almost together can
    // therefore overtake each other unless order is kept.
    std::vector<std::string> options{"--delay", "40", "--jitter", "30", "--seed", "7"};
    if (c.keepOrder) options.push_back("--keep-order");
    ListeningProgram p = proxy(upstream.port(), options);
    const Timing t = sendBurst(p.port(), upstream, count);

    ASSERT_EQ(t.order.size(), std::size_t(count));
    for (int n = 0; n < count; ++n) {
      // 40 ms less 30 at the least; at the most 40 and 30, and a loaded machine's slack.
      EXPECT_GE(t.held[n], 10ms) << n;
      EXPECT_LE(t.held[n], 70ms + 150ms) << n;
    }
    // Sorting a copy shows lost or repeated messages apart from the question of order.
    auto sorted = t.order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, inOrder(count)) << "every message arrives once";
    if (c.keepOrder) {
      EXPECT_EQ(t.order, inOrder(count));
      EXPECT_EQ(t.echoOrder, inOrder(count));
    } else {
      EXPECT_NE(t.order, inOrder(count));
      EXPECT_NE(t.echoOrder, inOrder(count));
    }
  }
}

formats::ReplayFile stored(const std::string& name, Bytes contents) {
  // The hash is taken first, because the contents are moved away in the next line.
  const std::uint64_t hash = formats::fileHash(contents);
  return {name, formats::ReplayFileKind::stored, hash, std::move(contents)};
}

online::Welcome welcome() {
  // The champion list must stay the first file: the tampering test replaces files[0] in its
  // expected message.
  online::Welcome w;
  w.start.gameVersion = "1.0.0";
  w.start.startTicks = 12345;
  Bytes champions(256, 0);
  champions[1] = 12;
  w.start.files = {stored("chmlist", champions),
                   stored("fmark", Bytes(624, 3)),
                   {"PICS.VCT", formats::ReplayFileKind::hashed, 0x1234'5678'9ABC'DEF0ull, {}}};
  return w;
}

TEST(FaultProxy, ChangesOneByteOfTheChampionListInTheFirstWelcomeToAGameAndNothingElse) {
  const Bytes created = online::encode(online::Created{"2AAAAAAAAA", "2BBBBBBBBB", "2CCCCCCCCC"});
  const Bytes honest = online::encode(welcome());
  // The Created message comes first, so the proxy has to recognise the Welcome by what it is and
  // not by its position.
  Upstream upstream({created, honest});
  ListeningProgram p = proxy(upstream.port(), {"--tamper-chmlist", "0"});

  Game first(p.port());
  EXPECT_EQ(first.receive(), created);
  const Bytes changed = first.receive();
  online::Decoded decoded = online::decode(changed.data(), changed.size());
  // Stops here on a message that does not decode, since std::get below needs a Welcome.
  ASSERT_EQ(decoded.error, "") << "still a message the game takes";
  online::Welcome expected = welcome();
  // Byte 0 goes from 0 to 1 and byte 1 keeps its 12. stored() works out the hash anew, so the
  // changed message must carry a hash that fits the changed list.
  expected.start.files[0] = stored("chmlist", [] {
    Bytes champions(256, 0);
    champions[0] = 1;
    champions[1] = 12;
    return champions;
  }());
  EXPECT_EQ(std::get<online::Welcome>(decoded.message), expected);
  // What a game sends is never changed, a Welcome's bytes or not.
  first.send(honest);
  // This echo is a second Welcome on the same connection, and it too comes back unchanged.
  EXPECT_EQ(first.receive(), honest);
  ASSERT_EQ(upstream.received().size(), 1u);
  EXPECT_EQ(upstream.received()[0].bytes, honest);

  Game second(p.port());
  EXPECT_EQ(second.receive(), created);
  EXPECT_EQ(second.receive(), honest) << "only the first Welcome is changed";
}

TEST(FaultProxy, PassesTheGamesHeadersTheServersRefusalsAndPlainRequests) {
  Upstream upstream({});
  ListeningProgram p = proxy(upstream.port(), {});
  const std::string host = "127.0.0.1:" + std::to_string(p.port());
  {
    Game game(p.port(), "http://" + host);
    game.send(numbered(1));
    // Waiting for the echo makes sure the server has read the handshake, so headersSeen() below
    // has its values.
    EXPECT_EQ(numberOf(game.receive()), 1);
  }
  EXPECT_EQ(upstream.headersSeen(), "Host: " + host + ", Origin: http://" + host);

  net::io_context io;
  tcp::socket socket(io);
  socket.connect({net::ip::make_address("127.0.0.1"), p.port()});
  http::request<http::empty_body> request{http::verb::get, "/healthz", 11};
  // A Host unlike the proxy's or the server's address shows that it is passed on and not
  // rewritten.
  request.set(http::field::host, "example.org");
  http::write(socket, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response);
  EXPECT_EQ(response.body(), "Host: example.org, Origin: ");

  // A WebSocket the server refuses is refused to the game in the server's words (as a raw
  // request: Beast's own handshake keeps no answer it declines).
  tcp::socket refused(io);
  refused.connect({net::ip::make_address("127.0.0.1"), p.port()});
  // The fields of a WebSocket handshake set by hand, so that the server sees an upgrade and
  // refuses it for its origin alone.
  http::request<http::empty_body> upgrade{http::verb::get, "/rooms/new", 11};
  upgrade.set(http::field::host, host);
  upgrade.set(http::field::origin, refusedOrigin);
  upgrade.set(http::field::connection, "Upgrade");
  upgrade.set(http::field::upgrade, "websocket");
  upgrade.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  upgrade.set(http::field::sec_websocket_version, "13");
  http::write(refused, upgrade);
  beast::flat_buffer answerBuffer;
  http::response<http::string_body> answer;
  http::read(refused, answerBuffer, answer);
  EXPECT_EQ(answer.result(), http::status::forbidden);
  EXPECT_EQ(answer.body(), "Host: " + host + ", Origin: " + refusedOrigin);
}

TEST(FaultProxy, EndsByItselfAfterItsLifetime) {
  Upstream upstream({});
  // Started directly, because proxy() would already pass a lifetime of 20. One second of life
  // leaves four of slack before the check fails.
  ListeningProgram p({SCRIBBLOT_FAULT_PROXY, "--upstream",
                      "127.0.0.1:" + std::to_string(upstream.port()), "--lifetime", "1"});
  EXPECT_TRUE(p.endsWithin(5s));
}

}  // namespace
