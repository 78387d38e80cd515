// The native programs' connection to the online server: the addresses and options it takes,
// and the WebSocket itself against a real scribblot-server on 127.0.0.1.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <chrono>
#include <memory>
#include <thread>

#include "frontends/online_socket/online_request.h"
#include "frontends/online_socket/socket_address.h"
#include "frontends/online_socket/web_socket_connection.h"
#include "online/messages.h"
#include "tests/support/listening_program.h"

namespace {

using namespace std::chrono_literals;
using online_socket::OnlineRequest;
using online_socket::WebSocketConnection;

TEST(SocketAddress, TakesHostsPortsAndPathsAndNothingElse) {
  struct Case {
    const char* address;
    bool secure;
    const char* host;
    int port;  // 0: refused
    const char* target;
    const char* hostHeader;
  };
  // Without a port, ws means 80 and wss 443, and the host header then names none. An IPv6 host
  // loses its brackets for connecting and gets them back in the header. Among the refused, 65536
  // is one above the highest port, and a line break in the path would start a header line of its
  // own in the HTTP request.
  const Case cases[] = {
      {"ws://127.0.0.1:8080/rooms/new", false, "127.0.0.1", 8080, "/rooms/new", "127.0.0.1:8080"},
      {"wss://example.org/scribblot/rooms/ABC", true, "example.org", 443, "/scribblot/rooms/ABC",
       "example.org"},
      {"ws://example.org/rooms/new", false, "example.org", 80, "/rooms/new", "example.org"},
      {"ws://[::1]:9000/rooms/new", false, "::1", 9000, "/rooms/new", "[::1]:9000"},
      {"http://example.org/rooms/new", false, "", 0, "", ""},
      {"ws://user@example.org/rooms/new", false, "", 0, "", ""},
      {"ws://example.org:0/rooms/new", false, "", 0, "", ""},
      {"ws://example.org:65536/rooms/new", false, "", 0, "", ""},
      {"ws://example.org:/rooms/new", false, "", 0, "", ""},
      {"ws://:80/rooms/new", false, "", 0, "", ""},
      {"ws://example.org/rooms/new?x=1", false, "", 0, "", ""},
      {"ws://example.org/rooms/a b", false, "", 0, "", ""},
      {"ws://example.org/rooms/\r\nX: y", false, "", 0, "", ""},
      {"ws://[::1/rooms/new", false, "", 0, "", ""},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto address = online_socket::parseSocketAddress(c.address, why);
    // A refused address must also give a reason, though the wording is left open.
    if (c.port == 0) {
      EXPECT_FALSE(address) << c.address;
      EXPECT_FALSE(why.empty()) << c.address;
      continue;
    }
    // Stops the test here on an unexpected refusal, as the lines below read through `address`.
    ASSERT_TRUE(address) << c.address << ": " << why;
    EXPECT_EQ(address->secure, c.secure) << c.address;
    EXPECT_EQ(address->host, c.host) << c.address;
    EXPECT_EQ(address->port, c.port) << c.address;
    EXPECT_EQ(address->target, c.target) << c.address;
    EXPECT_EQ(address->hostHeader(), c.hostHeader) << c.address;
  }
}

TEST(OnlineRequest, ReadsTheOptionsOfEitherProgram) {
  using Role = OnlineRequest::Role;
  const std::optional<std::string> none;
  struct Case {
    // Each is empty when its option was not given on the command line.
    std::optional<std::string> host, join, watch, server;
    std::optional<OnlineRequest> expected;
    const char* fault;  // a part of the message, when refused
  };
  // A link carries both server and code, split at the #, while a bare code needs --server to say
  // where to go. Reading also tidies: the slash at the end of the server's address goes, and a
  // code in small letters becomes capitals. No option at all is no fault, only no request.
  const Case cases[] = {
      {none, none, none, none, std::nullopt, ""},
      {"http://127.0.0.1:8080", none, none, none,
       OnlineRequest{Role::host, "http://127.0.0.1:8080", ""}, ""},
      {"https://example.org/scribblot/", none, none, none,
       OnlineRequest{Role::host, "https://example.org/scribblot", ""}, ""},
      {none, "https://example.org/#abcdefghjk", none, none,
       OnlineRequest{Role::join, "https://example.org", "ABCDEFGHJK"}, ""},
      {none, none, "ABCDEFGHJK", "http://10.0.0.1:80",
       OnlineRequest{Role::watch, "http://10.0.0.1:80", "ABCDEFGHJK"}, ""},
      {none, "ABCDEFGHJK", none, none, std::nullopt, "needs --server"},
      {none, "http://example.org/#NOTACODE", none, none, std::nullopt, "neither"},
      {"example.org", none, none, none, std::nullopt, "not a server"},
      {"http://a b", none, none, none, std::nullopt, "not a server"},
      {"http://example.org", "ABCDEFGHJK", none, none, std::nullopt, "one at a time"},
      {"http://example.org", none, none, "http://example.org", std::nullopt, "no --server"},
      {none, none, none, "http://example.org", std::nullopt, "--server is for"},
  };
  for (const Case& c : cases) {
    std::optional<OnlineRequest> request;
    const std::string fault =
        online_socket::readOnlineRequest(c.host, c.join, c.watch, c.server, request);
    const std::string what = c.host.value_or("") + c.join.value_or("") + c.watch.value_or("");
    // For a refused row only a part of the message is compared, and `request` is not looked at.
    if (*c.fault) {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << what << ": " << fault;
      continue;
    }
    EXPECT_EQ(fault, "") << what;
    EXPECT_EQ(request, c.expected) << what;
  }
}

// The messages that come within the limit, decoded.
std::vector<online::Message> receiveFor(WebSocketConnection& connection,
                                        std::chrono::milliseconds limit) {
  std::vector<online::Message> out;
  const auto until = std::chrono::steady_clock::now() + limit;
  // Runs to the deadline even when messages have already come, so a caller can also tell that
  // something did not arrive. Every call therefore costs its whole limit.
  while (std::chrono::steady_clock::now() < until) {
    connection.waitForMessage(until);
    // Several messages may be waiting after one wake, so all are taken before the next wait.
    while (auto bytes = connection.receive()) {
      const online::Decoded decoded = online::decode(bytes->data(), bytes->size());
      // EXPECT, not ASSERT: GoogleTest's ASSERT returns without a value, which a function with a
      // result does not allow.
      EXPECT_EQ(decoded.error, "");
      out.push_back(decoded.message);
    }
  }
  return out;
}

// Gives the first message of type T, or null when there is none. The pointer leads into
// `messages`, so callers keep the vector in a variable for as long as they use the result.
template <class T>
const T* find(const std::vector<online::Message>& messages) {
  for (const auto& message : messages)
    if (const auto* found = std::get_if<T>(&message)) return found;
  return nullptr;
}

TEST(WebSocketConnection, AnswersThePingsItselfWhileTheGameLooksAway) {
  // Port 0 lets the system choose a free one, so tests running side by side do not collide;
  // `port()` tells which it was.
  ListeningProgram server({SCRIBBLOT_SERVER, "--listen", "127.0.0.1:0"});
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  WebSocketConnection host(url, "new");
  host.send(online::encode(online::Create{online::protocolVersion, {"1.0.0", 0, {}}}));
  const auto opened = receiveFor(host, 2s);
  const auto* created = find<online::Created>(opened);
  ASSERT_TRUE(created) << "no Created";
  // The guest enters the host's room by the code in Created, and its Join carries the hash of the
  // same start that the host sent.
  WebSocketConnection guest(url, created->guestCode);
  guest.send(online::encode(
      online::Join{online::protocolVersion, "1.0.0", online::dataSetHash({"1.0.0", 0, {}})}));
  // The server measures both round trips while neither game takes a message.
  std::this_thread::sleep_for(1500ms);
  for (WebSocketConnection* player : {&host, &guest}) {
    const auto messages = receiveFor(*player, 500ms);
    const auto* go = find<online::Go>(messages);
    ASSERT_TRUE(go) << "no Go";
    // Round trips of a loopback: the least input delay there is.
    EXPECT_EQ(go->inputDelay, 6);
    // Go shows that the round trips were measured, so Pings were answered; finding none here shows
    // that the connection did it and kept them to itself.
    EXPECT_FALSE(find<online::Ping>(messages)) << "a Ping was handed on to the game";
    EXPECT_FALSE(player->lost()) << player->lostReason();
  }
}

TEST(WebSocketConnection, HandsOnTheServersReasonBeforeTheLoss) {
  ListeningProgram server({SCRIBBLOT_SERVER, "--listen", "127.0.0.1:0"});
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  // The code has the right form, but no room on this new server has it.
  WebSocketConnection stranger(url, "ABCDEFGHJK");
  stranger.send(online::encode(online::Join{online::protocolVersion, "1.0.0", 0}));
  const auto messages = receiveFor(stranger, 1s);
  ASSERT_FALSE(messages.empty());
  // The refusal must still be readable although the server closes the connection after it: the
  // last message is Refused, and the loss shows as well.
  EXPECT_TRUE(std::holds_alternative<online::Refused>(messages.back()));
  EXPECT_TRUE(stranger.lost());
  EXPECT_NE(stranger.lostReason().find("closed"), std::string::npos) << stranger.lostReason();

  // Opened again, to a room that is there, it takes messages again.
  WebSocketConnection host(url, "new");
  host.send(online::encode(online::Create{online::protocolVersion, {"1.0.0", 0, {}}}));
  const auto opened = receiveFor(host, 1s);
  const auto* created = find<online::Created>(opened);
  ASSERT_TRUE(created);
  stranger.reconnect(created->watchCode);
  // Checked before anything is sent or received: reconnecting by itself clears the earlier loss.
  EXPECT_FALSE(stranger.lost());
  stranger.send(online::encode(
      online::Join{online::protocolVersion, "1.0.0", online::dataSetHash({"1.0.0", 0, {}})}));
  const auto again = receiveFor(stranger, 1s);
  // Join names no role, so it is the watch code that makes this player a watcher.
  const auto* welcome = find<online::Welcome>(again);
  ASSERT_TRUE(welcome);
  EXPECT_EQ(welcome->role, online::Role::watcher);
}

TEST(WebSocketConnection, SaysWhyItCannotReachTheServer) {
  // A port nothing listens on: the server's, once it has ended.
  std::uint16_t port = 0;
  {
    // The block's end destroys the server, which frees the port while its number is kept.
    ListeningProgram server({SCRIBBLOT_SERVER, "--listen", "127.0.0.1:0"});
    port = server.port();
  }
  // An unreachable server does not make the constructor throw; the failure shows later in
  // `lost()`. The call after it only gives the attempt time, and its messages are not needed.
  WebSocketConnection connection("http://127.0.0.1:" + std::to_string(port), "new");
  receiveFor(connection, 1s);
  ASSERT_TRUE(connection.lost());
  EXPECT_NE(connection.lostReason().find("cannot reach the server 127.0.0.1:"), std::string::npos)
      << connection.lostReason();
  // The space makes this no valid address, so the connection is lost without any server to answer
  // it.
  WebSocketConnection secure("https://a b", "new");
  receiveFor(secure, 200ms);
  EXPECT_TRUE(secure.lost());
}

// A TLS server on 127.0.0.1 whose certificate, made here, no authority signed: what a connection
// to an impostor meets.
class UntrustedTlsServer {
 public:
  // Makes a key and a certificate signed with that same key, gives both to the TLS context, and
  // then serves a single connection on a thread of its own, so the test can connect meanwhile.
  UntrustedTlsServer() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509* c = certificate.get();
    // X.509 counts versions from 0, so 2 means version 3.
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    // Valid from now for 3600 seconds, an hour, so the dates are no ground for refusing it.
    X509_gmtime_adj(X509_getm_notBefore(c), 0);
    X509_gmtime_adj(X509_getm_notAfter(c), 3600);
    X509_set_pubkey(c, key.get());
    X509_NAME* name = X509_get_subject_name(c);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    X509_set_issuer_name(c, name);
    // Signing comes after every field is set, because the signature covers them all.
    X509_sign(c, key.get(), EVP_sha256());
    // The context takes references of its own, so the certificate and key may be freed when the
    // constructor ends.
    SSL_CTX_use_certificate(tls_.native_handle(), c);
    SSL_CTX_use_PrivateKey(tls_.native_handle(), key.get());
    thread_ = std::thread([this] {
      // With an error code given, accept and handshake report failure instead of throwing; an
      // exception leaving the thread would end the whole test program. The handshake is expected
      // to fail, so its result is not looked at.
      boost::system::error_code error;
      boost::asio::ip::tcp::socket socket(io_);
      acceptor_.accept(socket, error);
      boost::asio::ssl::stream<boost::asio::ip::tcp::socket> stream(std::move(socket), tls_);
      stream.handshake(boost::asio::ssl::stream_base::server, error);
    });
  }
  ~UntrustedTlsServer() {
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    // The thread uses the context and acceptor, so it must end before the members are destroyed;
    // destroying a thread not yet joined would also end the program.
    thread_.join();
  }
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  boost::asio::io_context io_;
  boost::asio::ssl::context tls_{boost::asio::ssl::context::tls_server};
  // Constructing the acceptor already binds and listens, so the port is known and a client can
  // connect even before the thread reaches accept. It needs `io_`, which is therefore declared
  // first.
  boost::asio::ip::tcp::acceptor acceptor_{io_, {boost::asio::ip::make_address("127.0.0.1"), 0}};
  std::thread thread_;
};

TEST(WebSocketConnection, RefusesAServerWhoseCertificateNoAuthoritySigned) {
  UntrustedTlsServer impostor;
  WebSocketConnection connection("https://127.0.0.1:" + std::to_string(impostor.port()), "new");
  receiveFor(connection, 2s);
  ASSERT_TRUE(connection.lost());
  // Both the stage and the cause are checked, so a connection lost for another reason, such as a
  // refused port, does not pass.
  EXPECT_NE(connection.lostReason().find("cannot open a secure connection"), std::string::npos)
      << connection.lostReason();
  EXPECT_NE(connection.lostReason().find("certificate verify failed"), std::string::npos)
      << connection.lostReason();
}

}  // namespace
