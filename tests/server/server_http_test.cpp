// The real server as the page's web server: what a browser gets for each request.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/server/http_request.h"
#include "tests/server/server_process.h"
#include "tests/support/temp_path.h"

namespace {

namespace fs = std::filesystem;
using namespace servertest;

// Makes the missing parent folders first, so a test can name a file such as "icons/a b.png"
// directly. The stream is a temporary, so the text is flushed and the file closed before the
// function returns.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A site as the web build makes it: the page, a script named by its content with its
// precompressed copies (the bytes say which was sent), the service worker; and beside the site
// a file it must never give away, with a link to it inside.
struct Site : testing::Test {
  // Must stay declared before site, which is built from it.
  fs::path root = uniqueTempPath("server-http");
  fs::path site = root / "site";
  void SetUp() override {
    // What an interrupted run left behind has to go first: create_symlink throws when the link
    // already exists.
    fs::remove_all(root);
    write(site / "index.html", "<!doctype html>page");
    write(site / "page.0123456789.js", "identity");
    write(site / "page.0123456789.js.br", "brotli");
    write(site / "page.0123456789.js.gz", "gzipped");
    write(site / "scribblot.abcdef0123.wasm", "wasm");
    write(site / "sw.js", "worker");
    write(site / "icons/a b.png", "png");
    write(root / "secret.txt", "SECRET");
    fs::create_symlink(root / "secret.txt", site / "link-out.txt");
  }
  void TearDown() override { fs::remove_all(root); }
};

// The rows fix the choice between the copies. Brotli wins whenever it is accepted, also through
// "*", while q=0 rules it out, so "br;q=0, gzip;q=0.5" gets the gzip copy. With neither accepted,
// the plain file is sent and no encoding is expected.
TEST_F(Site, TheCopyTheRequestAcceptsIsSentWithItsEncoding) {
  ServerProcess server({"--site", site.string()});
  const struct {
    const char* accept;
    const char* body;
    const char* encoding;
  } cases[] = {
      {"gzip, deflate, br", "brotli", "br"},
      {"gzip", "gzipped", "gzip"},
      {"br;q=0, gzip;q=0.5", "gzipped", "gzip"},
      {"*", "brotli", "br"},
      {"", "identity", ""},
      {"identity", "identity", ""},
  };
  for (const auto& c : cases) {
    std::map<std::string, std::string> headers;
    // The empty row stands for a request without the header at all, not for one with an empty
    // value.
    if (*c.accept) headers["Accept-Encoding"] = c.accept;
    const HttpReply reply = httpRequest(server.port(), "GET", "/page.0123456789.js", headers);
    EXPECT_EQ(reply.status, 200u) << c.accept;
    EXPECT_EQ(reply.body, c.body) << c.accept;
    EXPECT_EQ(reply.header("content-encoding"), c.encoding) << c.accept;
    // Expected for the plain copy too, since a cache between must not hand one client's copy to a
    // client that accepts other encodings.
    EXPECT_EQ(reply.header("vary"), "Accept-Encoding") << c.accept;
    EXPECT_EQ(reply.header("content-type"), "text/javascript; charset=utf-8") << c.accept;
  }
}

TEST_F(Site, AStrongETagAnswersARepeatedRequestWith304) {
  ServerProcess server({"--site", site.string()});
  const HttpReply first = httpRequest(server.port(), "GET", "/page.0123456789.js");
  const std::string etag = first.header("etag");
  // Sixteen characters and two quotes make 18, the same shape as the made-up tag further down.
  // ASSERT stops the test here, because front() on an empty string is undefined.
  ASSERT_EQ(etag.size(), 18u) << etag;
  EXPECT_EQ(etag.front(), '"');
  const HttpReply brotli =
      httpRequest(server.port(), "GET", "/page.0123456789.js", {{"Accept-Encoding", "br"}});
  // If the copies shared a tag, a browser holding one could be told by a 304 that it matches
  // another.
  EXPECT_NE(brotli.header("etag"), etag) << "each copy has a tag of its own";
  const HttpReply again =
      httpRequest(server.port(), "GET", "/page.0123456789.js", {{"If-None-Match", etag}});
  EXPECT_EQ(again.status, 304u);
  EXPECT_EQ(again.body, "");
  EXPECT_EQ(again.header("etag"), etag);
  EXPECT_EQ(httpRequest(server.port(), "GET", "/page.0123456789.js",
                        {{"If-None-Match", "\"0000000000000000\""}})
                .status,
            200u);
}

// Only the name with a hash in it may be kept, for 31536000 seconds, which is 365 days of 86400.
// The page, the worker and the icon keep their names when their content changes, so they are
// served with no-cache and must be checked again before reuse. The icon's row also shows that %20
// is decoded and the query left out when the file is looked up.
TEST_F(Site, NamesByContentAreKeptForEverAndThePageIsAskedForAgain) {
  ServerProcess server({"--site", site.string()});
  const struct {
    const char* path;
    const char* type;
    const char* cache;
    const char* body;
  } cases[] = {
      {"/", "text/html; charset=utf-8", "no-cache", "<!doctype html>page"},
      {"/index.html", "text/html; charset=utf-8", "no-cache", "<!doctype html>page"},
      {"/sw.js", "text/javascript; charset=utf-8", "no-cache", "worker"},
      {"/scribblot.abcdef0123.wasm", "application/wasm", "public, max-age=31536000, immutable",
       "wasm"},
      {"/icons/a%20b.png?v=1", "image/png", "no-cache", "png"},
  };
  for (const auto& c : cases) {
    const HttpReply reply = httpRequest(server.port(), "GET", c.path);
    EXPECT_EQ(reply.status, 200u) << c.path;
    EXPECT_EQ(reply.header("content-type"), c.type) << c.path;
    EXPECT_EQ(reply.header("cache-control"), c.cache) << c.path;
    EXPECT_EQ(reply.body, c.body) << c.path;
  }
  const HttpReply head = httpRequest(server.port(), "HEAD", "/sw.js");
  EXPECT_EQ(head.status, 200u);
  // HEAD reports the length GET would send, the 6 bytes of "worker", but sends no body.
  EXPECT_EQ(head.header("content-length"), "6");
  EXPECT_EQ(head.body, "");
}

TEST_F(Site, OnlyGetAndHeadOfFilesInTheFolder) {
  ServerProcess server({"--site", site.string()});
  for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS"}) {
    const HttpReply reply = httpRequest(server.port(), method, "/index.html");
    EXPECT_EQ(reply.status, 405u) << method;
    EXPECT_EQ(reply.header("allow"), "GET, HEAD") << method;
  }
  // Ways out of the folder: plain and encoded dots, an encoded slash and backslash, a link and a
  // doubled slash. Beside them stand an encoded zero byte, a folder, a missing file, a percent
  // sign without its two digits and a target without a leading slash.
  for (const char* path :
       {"/../secret.txt", "/%2e%2e/secret.txt", "/icons/../../secret.txt", "/..%2fsecret.txt",
        "/..%5csecret.txt", "/index.html%00.png", "/link-out.txt", "//etc/passwd", "/icons",
        "/nothing.js", "/page.0123456789.js.gz%", "secret.txt"}) {
    const HttpReply reply = httpRequest(server.port(), "GET", path);
    // Either status will do, so the server may refuse a path as malformed or as not found.
    EXPECT_TRUE(reply.status == 400 || reply.status == 404) << path << ": " << reply.status;
    EXPECT_EQ(reply.body.find("SECRET"), std::string::npos) << path;
  }
}

TEST(ServerHttp, HealthAndHelpAndABadOption) {
  ServerProcess server;
  const HttpReply health = httpRequest(server.port(), "GET", "/healthz");
  EXPECT_EQ(health.status, 200u);
  EXPECT_EQ(health.body, "ok\n");
  // A plain GET of a room address asks for no WebSocket, and 426 means that an upgrade is
  // required.
  EXPECT_EQ(httpRequest(server.port(), "GET", "/rooms/new").status, 426u);
  // Zero shows that the server handled SIGTERM and exited by itself. Ended by the signal, it would
  // give 128 + 15 = 143.
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
