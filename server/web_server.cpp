/*
 * Carries HTTP and WebSocket traffic between TCP sockets and the two objects that answer it, the
 * StaticSite and the RoomTable. A connection starts as an HttpSession, which reads and answers one
 * request after another; an accepted upgrade under /rooms/ hands its socket to a WsSession. After
 * a message, a closed connection or a tick, State::flush() delivers what the table has for any
 * connection and sets the timer anew. Sessions are kept alive by the shared_ptr in their pending
 * handlers, while State holds weak ones. There are no locks, so handlers of the io_context must
 * not run at the same time.
 */
#include "server/web_server.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/http/span_body.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <unordered_map>

#include "online/room_code.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Sockets bound to the one io_context's executor, not a type-erased one: each message costs a
// few operations, and a server of many rooms makes a great many.
using Executor = asio::io_context::executor_type;
using Socket = asio::basic_stream_socket<tcp, Executor>;
using HttpStream = beast::basic_stream<tcp, Executor>;

namespace {

// arm() turns such a number back into a steady_clock time point, so times given to and got from
// the table must stay on this clock.
Micros steadyNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast is needed because tolower() is undefined for a negative char.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The last address of an X-Forwarded-For: the one our proxy added.
std::string lastForwarded(std::string_view header) {
  // With a single address rfind() gives npos, and npos + 1 wraps to 0: the whole header is taken.
  std::string_view last = header.substr(header.rfind(',') + 1);
  while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
  while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
  return std::string(last);
}

// A request's target as a log line may show it: no control characters, no spaces.
std::string loggable(std::string_view target) {
  std::string out;
  // At most 512 bytes are shown, and each can grow to three characters, so a line gets no more
  // than 1536 from the target.
  for (const char c : target.substr(0, 512)) {
    const auto byte = static_cast<unsigned char>(c);
    // "%" is escaped too, which keeps the log unambiguous: a raw space shows as "%20", a target's
    // own "%20" as "%2520".
    if (byte <= ' ' || byte >= 0x7F || c == '%') {
      static constexpr char hex[] = "0123456789ABCDEF";
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// A WebSocket fault of the peer's (a message too large, a frame against the protocol, text
// that is not UTF-8) breaks a limit; a connection closed or broken does not.
bool peerFault(const beast::error_code& fault) {
  // Faults of the socket itself, such as a reset, have another category than the WebSocket ones.
  // An orderly close shares the category and so has to be excluded by value.
  const beast::error_code closed = websocket::error::closed;
  return fault.category() == closed.category() && fault != closed;
}

}  // namespace

bool originAllowed(std::string_view origin, std::string_view host,
                   const std::vector<std::string>& allowed) {
  // Browsers send an Origin with a WebSocket handshake; a client that sends none is let through.
  if (origin.empty()) return true;
  for (const std::string& one : allowed)
    if (lower(one) == lower(origin)) return true;
  const std::size_t scheme = origin.find("://");
  if (scheme == std::string_view::npos || host.empty()) return false;
  // What follows "://" includes the port if there is one, so a page on another port of the same
  // host does not match.
  return lower(origin.substr(scheme + 3)) == lower(host);
}

// State holds only weak_ptrs to these, for which a declaration is enough.
struct WsSession;
struct HttpSession;

// Held by shared_ptr in sessions and handlers, so it can outlive the WebServer. The context, site,
// table and metrics are plain references and must outlive it in turn.
struct WebServer::State : std::enable_shared_from_this<WebServer::State> {
  State(asio::io_context& c, WebServerOptions o, const StaticSite& s, RoomTable& t, Metrics& m)
      : context(c),
        options(std::move(o)),
        site(s),
        table(t),
        metrics(m),
        acceptor(c.get_executor()),
        ticker(c),
        deadline(c) {}

  void accept();
  // Hands what the table has for the connections to them, and sets the timer for its next tick.
  void flush();
  void arm();
  // Once shutting down, the last connection's end ends the wait for them.
  void maybeDone() {
    // Cancelling makes the deadline's handler end with a fault, so it does not stop the context,
    // which can then run out of work by itself.
    if (shuttingDown && sockets.empty() && https.empty()) deadline.cancel();
  }

  asio::io_context& context;
  WebServerOptions options;
  const StaticSite& site;
  RoomTable& table;
  Metrics& metrics;
  asio::basic_socket_acceptor<tcp, Executor> acceptor;
  asio::steady_timer ticker;
  // The time the pending wait is set for; it means something only while ticking is true.
  Micros tickAt = 0;
  bool ticking = false;
  asio::steady_timer deadline;
  bool shuttingDown = false;
  ConnectionId nextId = 1;
  // Weak, so that being listed keeps no session alive. WsSession::finish() removes its entry here,
  // and ~HttpSession() removes the one in https.
  std::map<ConnectionId, std::weak_ptr<WsSession>> sockets;
  std::map<std::uint64_t, std::weak_ptr<HttpSession>> https;
  std::uint64_t nextHttp = 1;
  // TCP connections now, in all and by address.
  std::size_t tcpConnections = 0;
  // An address is erased when its count falls to 0, so the map does not grow with every address
  // ever seen.
  std::unordered_map<std::string, std::size_t> tcpByAddress;
};

namespace {

// Counts one TCP connection for as long as it lives.
struct TcpCount {
  // An HttpSession makes one and shares it with the WsSession that takes over its socket, so an
  // upgrade neither drops the count nor counts the connection twice. The address is the TCP
  // peer's, not a forwarded one.
  std::shared_ptr<WebServer::State> state;
  std::string address;
  TcpCount(std::shared_ptr<WebServer::State> s, std::string a)
      : state(std::move(s)), address(std::move(a)) {
    ++state->tcpConnections;
    ++state->tcpByAddress[address];
  }
  ~TcpCount() {
    --state->tcpConnections;
    if (--state->tcpByAddress[address] == 0) state->tcpByAddress.erase(address);
  }
  // A copy would be subtracted twice but added only once.
  TcpCount(const TcpCount&) = delete;
  TcpCount& operator=(const TcpCount&) = delete;
};

}  // namespace

struct WsSession : std::enable_shared_from_this<WsSession> {
  WsSession(Socket socket, ConnectionId i, std::shared_ptr<WebServer::State> s,
            std::shared_ptr<TcpCount> c)
      : ws(std::move(socket)), id(i), state(std::move(s)), count(std::move(c)) {}

  void start(http::request<http::string_body> request) {
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = std::chrono::seconds(5);
    // The table closes idle connections; this is the last resort for one that never answers.
    timeout.idle_timeout = std::chrono::seconds(3 * limits::idleAfter / second);
    timeout.keep_alive_pings = false;
    ws.set_option(timeout);
    // Sets the kind of the messages sent; what comes in is checked in read().
    ws.binary(true);
    ws.async_accept(request, [self = shared_from_this()](beast::error_code fault) {
      if (fault) return self->finish(false);
      // pump() holds everything back until now; this call sends what was queued, or starts a close
      // asked for, during the handshake.
      self->accepted = true;
      self->pump();
      self->read();
    });
  }

  void read() {
    // Asked anew before each message, since the table may give another limit as the connection
    // goes on.
    ws.read_message_max(state->table.messageLimit(id));
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code fault, std::size_t size) {
      if (fault) return self->finish(peerFault(fault));
      const Micros now = steadyNow();
      if (!self->ws.got_binary())
        self->state->table.broke(self->id, now);
      else
        self->state->table.receive(
            self->id, static_cast<const std::uint8_t*>(self->buffer.data().data()), size, now);
      // Only after receive(), which is given a pointer into this buffer.
      self->buffer.consume(size);
      self->state->flush();
      self->read();
    });
  }

  // False when it would queue more than a connection may.
  bool send(const Bytes& bytes) {
    // Bytes for a connection that is ending are dropped, and true keeps flush() from taking that
    // for an overflow.
    if (gone || closing != Closing::no) return true;
    queued += bytes->size();
    if (queued > limits::queuedBytes) return false;
    queue.push_back(bytes);
    pump();
    return true;
  }
  void close(Closing how) {
    // The first reason stands; a later call cannot change the close code. What is already queued
    // is still sent before the close.
    if (closing == Closing::no) closing = how;
    pump();
  }

  void pump() {
    // Beast allows one write at a time, and a close counts as one. Each completed write calls
    // pump() again, so the queue empties in order.
    if (!accepted || writing || gone) return;
    if (!queue.empty()) {
      writing = true;
      // The operation reads straight from the front entry, so that entry is popped only in the
      // handler. Adding at the back of a deque does not move it.
      ws.async_write(asio::buffer(*queue.front()),
                     [self = shared_from_this()](beast::error_code fault, std::size_t) {
                       self->writing = false;
                       if (fault) return self->drop();
                       self->queued -= self->queue.front()->size();
                       self->queue.pop_front();
                       self->pump();
                     });
      return;
    }
    if (closing != Closing::no && !closeStarted) {
      closeStarted = true;
      writing = true;
      const auto code = closing == Closing::violation ? websocket::close_code::policy_error
                                                      : websocket::close_code::normal;
      // When the close succeeds, the pending read ends with error::closed and leads to finish().
      ws.async_close(code, [self = shared_from_this()](beast::error_code fault) {
        self->writing = false;
        if (fault) self->drop();
      });
    }
  }
  // Closes only the TCP socket. The pending read then fails, and its handler does the rest through
  // finish().
  void drop() {
    beast::error_code ignored;
    ws.next_layer().close(ignored);
  }

  void finish(bool brokeLimit) {
    if (gone) return;
    // Set first, because flush() below may reach this session again, and send() and pump() must
    // then do nothing.
    gone = true;
    const Micros now = steadyNow();
    // Before closed(), after which the table no longer has the connection.
    if (brokeLimit) state->table.broke(id, now);
    state->table.closed(id, now);
    state->sockets.erase(id);
    drop();
    // The others in the room may have something to receive now that this one has left.
    state->flush();
    state->maybeDone();
  }

  websocket::stream<Socket> ws;
  ConnectionId id;
  std::shared_ptr<WebServer::State> state;
  std::shared_ptr<TcpCount> count;
  beast::flat_buffer buffer;
  std::deque<Bytes> queue;
  // Bytes in queue, including those being written: they are subtracted only when their write has
  // completed.
  std::size_t queued = 0;
  bool accepted = false, writing = false, closeStarted = false, gone = false;
  Closing closing = Closing::no;
};

struct HttpSession : std::enable_shared_from_this<HttpSession> {
  HttpSession(Socket socket, std::shared_ptr<WebServer::State> s, std::string from, std::uint64_t k)
      : stream(std::move(socket)), state(std::move(s)), peer(std::move(from)), key(k) {
    count = std::make_shared<TcpCount>(state, peer);
  }
  // Runs when no handler holds the session any more, after drop() or once an upgrade has taken its
  // socket.
  ~HttpSession() {
    state->https.erase(key);
    state->maybeDone();
  }

  void read() {
    // A parser serves one message, so each request gets a new one. buffer is kept, since it may
    // already hold the start of the next request.
    parser.emplace();
    parser->header_limit(std::uint32_t(limits::requestHeadBytes));
    parser->body_limit(1024);
    // The time is not renewed when the read ends, so writing the answer has to fit into it too.
    stream.expires_after(std::chrono::seconds(limits::httpIdleAfter / second));
    http::async_read(stream, buffer, *parser,
                     [self = shared_from_this()](beast::error_code fault, std::size_t) {
                       if (fault) return self->drop();
                       self->handle(self->parser->release());
                     });
  }

  void handle(http::request<http::string_body> request) {
    ++state->metrics.httpRequests;
    // Copies, because respond() logs them and request may have been moved away by then.
    method = std::string(request.method_string());
    target = std::string(request.target());
    if (websocket::is_upgrade(request)) return upgrade(std::move(request));
    http::response<http::span_body<const char>> response;
    response.version(request.version());
    response.keep_alive(request.keep_alive());
    response.set(http::field::server, "scribblot-server");
    // Only for the names handled here; the site gets the whole target and cuts the query itself.
    const std::string_view path = std::string_view(target).substr(0, target.find('?'));
    HttpAnswer answer;
    if (path == "/healthz" || path == "/metrics") {
      own = path == "/healthz" ? "ok\n" : state->metrics.text();
      answer.headers.push_back({"Content-Type", path == "/healthz"
                                                    ? "text/plain; charset=utf-8"
                                                    : "text/plain; version=0.0.4; charset=utf-8"});
      answer.headers.push_back({"Cache-Control", "no-store"});
      answer.body = own;
      answer.length = own.size();
      answer.sendsBody = request.method() != http::verb::head;
    } else if (path.starts_with("/rooms/")) {
      own = "a room is a WebSocket\n";
      answer.status = 426;
      answer.headers.push_back({"Content-Type", "text/plain; charset=utf-8"});
      answer.body = own;
      answer.length = own.size();
    } else {
      const auto header = [&request](http::field field) {
        const auto value = request[field];
        return std::string_view(value.data(), value.size());
      };
      answer = state->site.answer({method, target, header(http::field::accept_encoding),
                                   header(http::field::if_none_match)});
    }
    respond(std::move(response), answer);
  }

  void respond(http::response<http::span_body<const char>> response, const HttpAnswer& answer) {
    if (state->options.logRequests)
      std::cout << std::string_view(method.data(), method.size()) << " " << loggable(target) << " "
                << answer.status << std::endl;
    response.result(answer.status);
    for (const auto& [name, value] : answer.headers) response.set(name, value);
    // A view, not a copy: the bytes must stay until the write has completed. They lie in the
    // site's files or in own.
    if (answer.sendsBody) response.body() = {answer.body.data(), answer.body.size()};
    // A 304 carries no length, as answer.length would say 0 and not the file's size. For a HEAD
    // the length is set though the body stays empty.
    if (answer.status != 304) response.content_length(answer.length);
    // Kept in a member because async_write works on the message until its handler runs.
    reply = std::move(response);
    http::async_write(stream, *reply,
                      [self = shared_from_this()](beast::error_code fault, std::size_t) {
                        if (fault || !self->reply->keep_alive() || self->state->shuttingDown)
                          return self->drop();
                        self->reply.reset();
                        self->read();
                      });
  }

  void refuse(unsigned status, std::string text) {
    // The body is a view, so the text needs a home that lasts until the write is done.
    own = std::move(text);
    HttpAnswer answer;
    answer.status = status;
    answer.headers.push_back({"Content-Type", "text/plain; charset=utf-8"});
    answer.body = own;
    answer.length = own.size();
    http::response<http::span_body<const char>> response;
    // Makes the write's handler drop the connection instead of reading another request.
    response.keep_alive(false);
    respond(std::move(response), answer);
  }

  void upgrade(http::request<http::string_body> request) {
    std::string_view name = std::string_view(target).substr(0, target.find('?'));
    // "/rooms/new?x" leaves "new". The min() covers a target shorter than the prefix: "/a" leaves
    // nothing, and the check of the prefix below refuses it.
    name.remove_prefix(std::min(name.size(), std::string_view("/rooms/").size()));
    if (!target.starts_with("/rooms/") || (name != "new" && !online::isRoomCode(name)))
      return refuse(404, "no such room address\n");
    const auto origin = request[http::field::origin];
    const auto host = request[http::field::host];
    if (!originAllowed({origin.data(), origin.size()}, {host.data(), host.size()},
                       state->options.allowedOrigins))
      return refuse(403, "this page may not open rooms here\n");
    // The address the table counts by. It differs from the one in TcpCount when a proxy's header
    // is used.
    std::string address = peer;
    if (state->options.trustForwarded) {
      const auto forwarded = request["X-Forwarded-For"];
      if (!forwarded.empty()) address = lastForwarded({forwarded.data(), forwarded.size()});
    }
    const ConnectionId id = state->nextId++;
    // shuttingDown is tested first, so that the table takes nobody then. Once open() has taken the
    // id a WsSession must follow, for its finish() is what reports the connection as closed.
    if (state->shuttingDown || !state->table.open(id, address, std::string(name), steadyNow()))
      return refuse(429, "too many connections from this address\n");
    // Switches off this stream's timer; from here on the WebSocket's own timeouts apply.
    stream.expires_never();
    auto socket = std::make_shared<WsSession>(stream.release_socket(), id, state, count);
    // Listed before it starts, so that flush() finds it. No handler holds the HttpSession after
    // this, and it goes when the current one returns.
    state->sockets[id] = socket;
    socket->start(std::move(request));
  }

  // A pending read or write ends with a fault, and the session is freed with its last handler.
  void drop() {
    beast::error_code ignored;
    stream.socket().shutdown(Socket::shutdown_both, ignored);
    stream.socket().close(ignored);
  }

  HttpStream stream;
  std::shared_ptr<WebServer::State> state;
  std::string peer;
  std::uint64_t key;
  std::shared_ptr<TcpCount> count;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  std::optional<http::response<http::span_body<const char>>> reply;
  std::string own;             // the body of an answer that is not one of the site's files
  std::string method, target;  // of the request answered
};

void WebServer::State::accept() {
  acceptor.async_accept([self = shared_from_this()](beast::error_code fault, Socket socket) {
    if (fault || self->shuttingDown) return;
    beast::error_code ignored;
    const std::string peer = socket.remote_endpoint(ignored).address().to_string();
    const auto from = self->tcpByAddress.find(peer);
    // Behind a proxy many clients share the proxy's address, so the limit by address is left to
    // the table there. With the limit's number already open, the next one is closed without an
    // answer.
    const bool tooMany = self->tcpConnections >= limits::connectionsInAll ||
                         (!self->options.trustForwarded && from != self->tcpByAddress.end() &&
                          from->second >= limits::connectionsPerAddress);
    if (tooMany) {
      ++self->metrics.closedForLimits;
      socket.close(ignored);
    } else {
      // Keys go at once, not gathered with the next ones.
      socket.set_option(tcp::no_delay(true), ignored);
      const std::uint64_t key = self->nextHttp++;
      auto session = std::make_shared<HttpSession>(std::move(socket), self, peer, key);
      self->https[key] = session;
      session->read();
    }
    // The next accept is started only here, so one is pending at a time.
    self->accept();
  });
}

void WebServer::State::flush() {
  for (;;) {
    std::vector<ConnectionId> overflowing;
    for (Outgoing& out : table.take()) {
      const auto at = sockets.find(out.to);
      // Output for a connection that has gone meanwhile is skipped.
      const auto socket = at == sockets.end() ? nullptr : at->second.lock();
      if (!socket) continue;
      // Bytes go before the close of the same entry, so a last message still reaches the peer. An
      // entry may have no bytes.
      if (out.bytes && !socket->send(out.bytes)) overflowing.push_back(out.to);
      if (out.close != Closing::no) socket->close(out.close);
    }
    if (overflowing.empty()) break;
    for (const ConnectionId id : overflowing) {
      // This may give the table more to send, so the loop takes again. It ends because a closing
      // connection's send() returns true and cannot overflow once more.
      table.broke(id, steadyNow());
      if (const auto at = sockets.find(id); at != sockets.end())
        if (const auto socket = at->second.lock()) socket->close(Closing::violation);
    }
  }
  // What the table was just told can change when it wants its next tick.
  arm();
}

void WebServer::State::arm() {
  if (shuttingDown) return;
  const Micros now = steadyNow();
  const Micros wake = table.nextWake(now);
  // A wait that ends early enough is kept: with one pending for 500, a wake of 800 changes
  // nothing, while 300 replaces it.
  if (ticking && wake >= tickAt) return;
  ticking = true;
  tickAt = wake;
  ticker.expires_at(std::chrono::steady_clock::time_point(std::chrono::microseconds(wake)));
  ticker.async_wait([self = shared_from_this(), wake](beast::error_code fault) {
    // A replaced wait usually ends with a fault, but its handler may already have been queued
    // without one; the changed tickAt tells it apart.
    if (fault || self->tickAt != wake) return;
    // Before flush(), whose arm() would otherwise take this finished wait for a pending one.
    self->ticking = false;
    self->table.tick(steadyNow());
    self->flush();
  });
}

WebServer::WebServer(asio::io_context& context, WebServerOptions options, const StaticSite& site,
                     RoomTable& table, Metrics& metrics)
    : state_(std::make_shared<State>(context, std::move(options), site, table, metrics)) {}

// Lets go of this object's share of State only; handlers still pending keep theirs.
WebServer::~WebServer() = default;

// These calls throw when they fail, for instance on a port in use. The endpoint returned has the
// real port, also when port 0 asked the system to choose one.
tcp::endpoint WebServer::listen() {
  const tcp::endpoint at(asio::ip::make_address(state_->options.host), state_->options.port);
  state_->acceptor.open(at.protocol());
  state_->acceptor.set_option(asio::socket_base::reuse_address(true));
  state_->acceptor.bind(at);
  state_->acceptor.listen(asio::socket_base::max_listen_connections);
  state_->accept();
  state_->arm();
  return state_->acceptor.local_endpoint();
}

void WebServer::shutDown() {
  State& state = *state_;
  if (state.shuttingDown) return;
  beast::error_code ignored;
  state.acceptor.close(ignored);
  state.table.shutDown();
  state.flush();
  // After flush(), which may have set the ticker once more; the cancel below ends that wait, and
  // from now on arm() sets none.
  state.shuttingDown = true;
  state.ticker.cancel();
  // drop() only closes the socket. The session stays until its handler has run and leaves https
  // then, so the map does not change under this loop.
  for (auto& [key, weak] : state.https)
    if (const auto session = weak.lock()) session->drop();
  // A peer that does not answer the closing handshake is not waited for long.
  state.deadline.expires_after(std::chrono::seconds(3));
  state.deadline.async_wait([&context = state.context](beast::error_code fault) {
    if (!fault) context.stop();
  });
  // With no connection open this ends the wait at once. It comes after async_wait() because a
  // cancel affects only a wait already pending.
  state.maybeDone();
}

}  // namespace server
