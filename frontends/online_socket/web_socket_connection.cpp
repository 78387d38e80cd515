#include "frontends/online_socket/web_socket_connection.h"

#include <openssl/ssl.h>

#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <variant>

#include "frontends/online_socket/socket_address.h"
#include "online/messages.h"
#include "online/room_code.h"

namespace online_socket {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::chrono::seconds connectTimeout{10};
// The server pings (at the WebSocket's own level) a connection that has been quiet for half of
// this, and a connection quiet for all of it is lost: a cable pulled shows within it.
constexpr std::chrono::seconds idleTimeout{12};
// At the end, what is still queued (the game's last keys, its Done) is sent first.
constexpr std::chrono::seconds closeTimeout{5};
// The server closes a connection that sends more than 100 messages a second (bursts of 300):
// this side keeps well within that, however fast its game runs (the headless driver, on
// virtual time, would outrun it), holding its messages back instead. The other machine then
// waits for its keys, so the two run only as fast as the messages may go.
constexpr double messagesPerSecond = 80;
constexpr double messageBurst = 200;

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// What the I/O thread does with one opened socket; the connection makes a new one each time
// it opens the room again.
class Session {
 public:
  virtual ~Session() = default;
  virtual void start() = 0;
  virtual void write(Bytes message, bool pong) = 0;
  // Sends what is queued, then closes; `then` when done (or at once when nothing is open).
  virtual void close(std::function<void()> then) = 0;
  virtual void abandon() = 0;
};

}  // namespace

class WebSocketConnection::Io {
 public:
  Io(std::string server, std::function<void()> wake)
      : server_(std::move(server)), wake_(std::move(wake)) {
    tls_.set_default_verify_paths();
    tls_.set_verify_mode(asio::ssl::verify_peer);
  }

  void run() {
    thread_ = std::thread([this] { context_.run(); });
  }

  // The game's thread.
  void open(const std::string& code) {
    std::uint64_t generation;
    {
      std::lock_guard lock(mutex_);
      lost_ = false;
      reason_.clear();
      generation = ++generation_;
    }
    asio::post(context_, [this, code, generation] { startSession(code, generation); });
  }
  void send(Bytes message) {
    {
      std::lock_guard lock(mutex_);
      ++unsent_;
    }
    asio::post(context_, [this, message = std::move(message)]() mutable {
      if (session_)
        session_->write(std::move(message), false);
      else
        sent(1);
    });
  }
  void waitUntilSent(std::size_t most, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    written_.wait_until(lock, deadline, [&] { return unsent_ <= most; });
  }
  std::optional<Bytes> receive() {
    std::lock_guard lock(mutex_);
    if (inbox_.empty()) return std::nullopt;
    Bytes message = std::move(inbox_.front());
    inbox_.pop_front();
    return message;
  }
  bool lost() const {
    std::lock_guard lock(mutex_);
    return lost_ && inbox_.empty();
  }
  std::string lostReason() const {
    std::lock_guard lock(mutex_);
    return reason_;
  }
  void waitForMessage(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    if (!inbox_.empty()) return;
    // A connection already lost stays so until the game opens it again: no busy wait.
    const std::uint64_t seen = events_;
    arrived_.wait_until(lock, deadline, [&] { return events_ != seen; });
  }
  void shutDown() {
    asio::post(context_, [this] {
      auto stop = [this] {
        if (session_) session_->abandon();
        session_.reset();
        context_.stop();
      };
      closeTimer_.expires_after(closeTimeout);
      closeTimer_.async_wait([stop](beast::error_code) { stop(); });
      if (session_)
        session_->close(stop);
      else
        stop();
    });
    thread_.join();
  }

  // The I/O thread's: the game's messages written (or dropped with a lost connection).
  void sent(std::size_t count) {
    {
      std::lock_guard lock(mutex_);
      unsent_ -= std::min(unsent_, count);
    }
    written_.notify_all();
  }
  // From a session of this generation.
  void deliver(std::uint64_t generation, Bytes message) {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_ || lost_) return;
      inbox_.push_back(std::move(message));
      ++events_;
    }
    tell();
  }
  void fail(std::uint64_t generation, std::string reason) {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_ || lost_) return;
      lost_ = true;
      reason_ = std::move(reason);
      ++events_;
    }
    tell();
  }
  asio::io_context& context() { return context_; }
  asio::ssl::context& tls() { return tls_; }

 private:
  void startSession(const std::string& code, std::uint64_t generation);
  void tell() {
    arrived_.notify_all();
    if (wake_) wake_();
  }

  const std::string server_;
  const std::function<void()> wake_;
  asio::ssl::context tls_{asio::ssl::context::tls_client};
  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_{context_.get_executor()};
  asio::steady_timer closeTimer_{context_};
  std::thread thread_;
  std::shared_ptr<Session> session_;  // the I/O thread's

  mutable std::mutex mutex_;
  std::condition_variable arrived_, written_;
  std::deque<Bytes> inbox_;
  bool lost_ = false;
  std::string reason_;
  std::uint64_t generation_ = 0;  // of the session that may deliver
  std::uint64_t events_ = 0;      // messages come and losses, for waitForMessage
  std::size_t unsent_ = 0;        // the game's messages not yet written
};

namespace {

template <class Stream>
class StreamSession : public Session, public std::enable_shared_from_this<StreamSession<Stream>> {
 public:
  static constexpr bool secure = std::is_same_v<Stream, SecureStream>;

  StreamSession(WebSocketConnection::Io& io, SocketAddress address, std::uint64_t generation)
      : io_(io),
        address_(std::move(address)),
        generation_(generation),
        resolver_(io.context()),
        stream_(makeStream(io)),
        allowance_(io.context()) {}

  void start() override {
    auto self = this->shared_from_this();
    resolver_.async_resolve(
        address_.host, std::to_string(address_.port),
        [self](beast::error_code error, const tcp::resolver::results_type& found) {
          if (error) return self->fail("cannot find the server " + self->address_.host, error);
          self->connect(found);
        });
  }

  void write(Bytes message, bool pong) override {
    if (failed_ || closing_) {
      if (!pong) io_.sent(1);
      return;
    }
    // A Pong goes before what waits, but never before a message already being written.
    if (pong)
      queue_.insert(queue_.begin() + (writing_ ? 1 : 0), {std::move(message), false});
    else
      queue_.push_back({std::move(message), true});
    writeNext();
  }

  void close(std::function<void()> then) override {
    closing_ = true;
    afterClose_ = std::move(then);
    if (!open_ || failed_) return finishClose();
    if (!writing_) closeNow();
  }

  void abandon() override {
    failed_ = true;
    drop();
    allowance_.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(stream_).socket().close(ignored);
  }

 private:
  static Stream makeStream(WebSocketConnection::Io& io) {
    if constexpr (secure)
      return Stream(io.context(), io.tls());
    else
      return Stream(io.context());
  }

  std::string serverName() const { return address_.hostHeader(); }

  void connect(const tcp::resolver::results_type& found) {
    auto self = this->shared_from_this();
    beast::get_lowest_layer(stream_).expires_after(connectTimeout);
    beast::get_lowest_layer(stream_).async_connect(
        found, [self](beast::error_code error, const tcp::endpoint&) {
          if (error) return self->fail("cannot reach the server " + self->serverName(), error);
          if constexpr (secure)
            self->shakeHandsTls();
          else
            self->shakeHands();
        });
  }

  void shakeHandsTls() {
    auto self = this->shared_from_this();
    auto& tls = stream_.next_layer();
    beast::error_code notAnAddress;
    asio::ip::make_address(address_.host, notAnAddress);
    // The name the certificate must carry; a server on an IP address is checked against that.
    if (notAnAddress && !SSL_set_tlsext_host_name(tls.native_handle(), address_.host.c_str()))
      return fail("cannot ask the server for its certificate", {});
    tls.set_verify_callback(asio::ssl::host_name_verification(address_.host));
    tls.async_handshake(asio::ssl::stream_base::client, [self](beast::error_code error) {
      if (error)
        return self->fail("cannot open a secure connection to " + self->serverName(), error);
      self->shakeHands();
    });
  }

  void shakeHands() {
    auto self = this->shared_from_this();
    beast::get_lowest_layer(stream_).expires_never();
    websocket::stream_base::timeout timeout;
    timeout.handshake_timeout = connectTimeout;
    timeout.idle_timeout = idleTimeout;
    timeout.keep_alive_pings = true;
    stream_.set_option(timeout);
    // No Origin header: that is a browser's, and the server lets a program in without one.
    stream_.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
      request.set(beast::http::field::user_agent, "scribblot/" SCRIBBLOT_VERSION);
    }));
    stream_.read_message_max(online::maxMessageBytes);
    stream_.binary(true);
    stream_.async_handshake(response_, address_.hostHeader(), address_.target,
                            [self](beast::error_code error) {
                              if (error) return self->refusedUpgrade(error);
                              self->opened();
                            });
  }

  void refusedUpgrade(beast::error_code error) {
    const unsigned status = response_.result_int();
    if (status != 0 && status != 101)
      return fail("the server " + serverName() + " does not hold online games (it answered HTTP " +
                      std::to_string(status) + ")",
                  {});
    fail("cannot open the game's connection to " + serverName(), error);
  }

  void opened() {
    open_ = true;
    if (closing_) return closeNow();
    read();
    writeNext();
  }

  void read() {
    auto self = this->shared_from_this();
    stream_.async_read(buffer_, [self](beast::error_code error, std::size_t) {
      if (error) return self->lostOpen(error);
      if (!self->stream_.got_binary())
        return self->fail("the server sent something that is not a game message", {});
      const auto data = self->buffer_.cdata();
      const auto* bytes = static_cast<const std::uint8_t*>(data.data());
      Bytes message(bytes, bytes + data.size());
      self->buffer_.consume(self->buffer_.size());
      self->take(std::move(message));
      self->read();
    });
  }

  void take(Bytes message) {
    // Answered here and now: the round trip the server measures is the network's alone.
    const online::Decoded decoded = online::decode(message.data(), message.size());
    if (decoded.error.empty())
      if (const auto* ping = std::get_if<online::Ping>(&decoded.message))
        return write(online::encode(online::Pong{ping->nonce}), true);
    io_.deliver(generation_, std::move(message));
  }

  // Whether a message may go now; else it goes when the allowance has grown.
  bool allowed() {
    const auto now = std::chrono::steady_clock::now();
    tokens_ =
        std::min(messageBurst, tokens_ + messagesPerSecond *
                                             std::chrono::duration<double>(now - filled_).count());
    filled_ = now;
    if (tokens_ >= 1) {
      tokens_ -= 1;
      return true;
    }
    if (!waitingForAllowance_) {
      waitingForAllowance_ = true;
      allowance_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>((1 - tokens_) / messagesPerSecond)));
      allowance_.async_wait([self = this->shared_from_this()](beast::error_code) {
        self->waitingForAllowance_ = false;
        self->writeNext();
      });
    }
    return false;
  }

  void writeNext() {
    if (!open_ || writing_ || failed_ || queue_.empty() || waitingForAllowance_ || !allowed())
      return;
    writing_ = true;
    auto self = this->shared_from_this();
    stream_.async_write(asio::buffer(queue_.front().bytes),
                        [self](beast::error_code error, std::size_t) {
                          self->writing_ = false;
                          if (self->queue_.front().game) self->io_.sent(1);
                          self->queue_.pop_front();
                          if (error) return self->lostOpen(error);
                          if (self->closing_ && self->queue_.empty()) return self->closeNow();
                          self->writeNext();
                        });
  }

  void closeNow() {
    if (closeStarted_) return;
    closeStarted_ = true;
    auto self = this->shared_from_this();
    stream_.async_close(websocket::close_code::normal,
                        [self](beast::error_code) { self->finishClose(); });
  }

  void finishClose() {
    if (auto then = std::move(afterClose_)) then();
  }

  void lostOpen(beast::error_code error) {
    if (error == websocket::error::closed) return fail("the server closed the connection", {});
    fail("the connection to the server " + serverName() + " was lost", error);
  }

  // Nothing more goes on this connection: the game's messages are done with.
  void drop() {
    std::size_t game = 0;
    for (std::size_t i = writing_ ? 1 : 0; i < queue_.size(); ++i) game += queue_[i].game;
    io_.sent(game);
    queue_.erase(queue_.begin() + (writing_ ? 1 : 0), queue_.end());
  }

  void fail(std::string reason, beast::error_code error) {
    if (failed_) return;
    failed_ = true;
    drop();
    if (error) reason += " (" + error.message() + ")";
    io_.fail(generation_, std::move(reason));
    if (closing_) finishClose();
  }

  WebSocketConnection::Io& io_;
  const SocketAddress address_;
  const std::uint64_t generation_;
  tcp::resolver resolver_;
  Stream stream_;
  websocket::response_type response_;
  beast::flat_buffer buffer_;
  struct Outgoing {
    Bytes bytes;
    bool game;  // the game's (not a Pong of the connection's own)
  };
  std::deque<Outgoing> queue_;
  asio::steady_timer allowance_;
  double tokens_ = messageBurst;
  std::chrono::steady_clock::time_point filled_ = std::chrono::steady_clock::now();
  bool waitingForAllowance_ = false;
  bool open_ = false, writing_ = false, failed_ = false, closing_ = false, closeStarted_ = false;
  std::function<void()> afterClose_;
};

}  // namespace

void WebSocketConnection::Io::startSession(const std::string& code, std::uint64_t generation) {
  if (session_) session_->abandon();
  session_.reset();
  std::string why;
  const auto address = parseSocketAddress(online::roomSocket(server_, code), why);
  if (!address) return fail(generation, why);
  if (address->secure)
    session_ = std::make_shared<StreamSession<SecureStream>>(*this, *address, generation);
  else
    session_ = std::make_shared<StreamSession<PlainStream>>(*this, *address, generation);
  session_->start();
}

WebSocketConnection::WebSocketConnection(std::string server, const std::string& code,
                                         std::function<void()> wake)
    : io_(std::make_shared<Io>(std::move(server), std::move(wake))) {
  io_->run();
  io_->open(code);
}

WebSocketConnection::~WebSocketConnection() {
  io_->shutDown();
}

void WebSocketConnection::send(std::vector<std::uint8_t> message) {
  io_->send(std::move(message));
}

std::optional<std::vector<std::uint8_t>> WebSocketConnection::receive() {
  return io_->receive();
}

bool WebSocketConnection::lost() const {
  return io_->lost();
}

std::string WebSocketConnection::lostReason() const {
  return io_->lostReason();
}

void WebSocketConnection::reconnect(const std::string& code) {
  io_->open(code);
}

void WebSocketConnection::waitForMessage(std::chrono::steady_clock::time_point deadline) {
  io_->waitForMessage(deadline);
}

void WebSocketConnection::waitUntilSent(std::size_t most,
                                        std::chrono::steady_clock::time_point deadline) {
  io_->waitUntilSent(most, deadline);
}

}  // namespace online_socket
