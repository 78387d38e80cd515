// scribblot-server: the page's files and the rooms of online play, in one process and thread.
// See docs/online-protocol.md; `scribblot-server --help` lists the options and the limits.

#include <boost/asio/signal_set.hpp>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "frontends/shared/command_line.h"
#include "frontends/shared/option_parser.h"
#include "online/room_code.h"
#include "server/web_server.h"

namespace {

namespace fs = std::filesystem;

// What parse() hands to main(). site and reports stay empty when their options are not given, and
// main() then loads no files and sets no report sink.
struct Options {
  frontend::OptionParser::Request request = frontend::OptionParser::Request::run;
  server::WebServerOptions web;
  std::optional<fs::path> site;
  std::optional<fs::path> reports;
  char shard = '2';
};

constexpr std::string_view usage =
    "usage: scribblot-server [--listen HOST:PORT] [--site DIR] [--shard C] [--reports DIR] "
    "[--allow-origin ORIGIN]... [--trust-forwarded] [--log-requests] [--help] [--version]";

// Whole seconds, the remainder dropped: 1,500,000 gives "1". help() also gets hours from it by
// dividing first: a roomLifetime of 4 hours / 3600 is 4,000,000, printed as "4".
std::string seconds(server::Micros micros) {
  return std::to_string(micros / server::second);
}

// The limits are read from the constants in server/limits.h, so those numbers follow a change
// there. The defaults named in the option texts are typed by hand and must be kept in step, such
// as the shard's 2 with Options::shard.
std::string help() {
  namespace l = server::limits;
  return std::string(
             "usage: scribblot-server [OPTION]...\n"
             "Serves the SCRIBBLOT! page's files and the rooms of online play (WebSockets on\n"
             "/rooms/new and /rooms/CODE), with /healthz and /metrics. Prints \"listening on\n"
             "http://HOST:PORT\" once it listens; SIGTERM or SIGINT ends it, telling every\n"
             "player.\n"
             "\n"
             "  --listen HOST:PORT     the address to listen on (default 127.0.0.1:8080; port 0\n"
             "                         picks a free one)\n"
             "  --site DIR             serve the page's files from DIR (read at start)\n"
             "  --shard C              this process's character, the first of its rooms' codes\n"
             "                         (default 2)\n"
             "  --reports DIR          write a report of each match that went apart into DIR\n"
             "  --allow-origin ORIGIN  let pages of ORIGIN (\"https://example.org\") open rooms,\n"
             "                         besides the server's own; again for more\n"
             "  --trust-forwarded      behind a proxy: a client's address is the last of its\n"
             "                         X-Forwarded-For\n"
             "  --log-requests         write each HTTP request on standard output (\"GET\n"
             "                         /index.html 200\")\n"
             "  --help                 show this help and end\n"
             "  --version              show the version and end\n"
             "\n"
             "Limits (a connection that breaks one is closed; its room goes on):\n") +
         "  first message          at most " + std::to_string(l::firstMessageBytes) +
         " bytes, within " + seconds(l::firstMessageWithin) + " s of the handshake\n" +
         "  later messages         at most " + std::to_string(l::laterMessageBytes) + " bytes\n" +
         "  messages a second      " + std::to_string(int(l::messagesPerSecond)) +
         " per connection, bursts of " + std::to_string(int(l::messageBurst)) + "\n" +
         "  idle                   " + seconds(l::idleAfter) +
         " s without a message (the server pings one quiet for " + seconds(l::keepAlivePingEvery) +
         " s)\n" + "  a room's life          " + seconds(l::roomLifetime / 3600) +
         " hours; a lost player's place kept " + seconds(l::placeKept) + " s\n" +
         "  watchers               " + std::to_string(l::watchersPerRoom) + " a room\n" +
         "  keys                   " + std::to_string(online::maxHistoryKeys) +
         " a player a match\n" + "  rooms                  " + std::to_string(l::roomsPerAddress) +
         " open per address\n" + "  room connections       " +
         std::to_string(l::socketsPerAddress) + " per address\n" + "  connections            " +
         std::to_string(l::connectionsPerAddress) + " per address, " +
         std::to_string(l::connectionsInAll) + " in all\n" + "  joins                  " +
         std::to_string(l::joinsPerMinute) + " per address a minute\n" +
         "  hashes ahead           " + std::to_string(l::uncomparedSeconds) +
         " s of one player's not yet compared\n" + "  waiting to be sent     " +
         std::to_string(l::queuedBytes) + " bytes per connection\n" +
         "  HTTP requests          heads of at most " + std::to_string(l::requestHeadBytes) +
         " bytes; idle " + seconds(l::httpIdleAfter) + " s\n";
}

// Each option's handler returns an empty string when it takes the value, or the text of what is
// wrong. The handlers write into o by reference, so o has to outlive the parser.parse() call.
// Nothing is returned after a fault, which has been printed by then.
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  frontend::OptionParser parser;
  parser.option("--listen", [&](const auto& v) -> std::string {
    // The last colon splits the value, since an IPv6 host has colons of its own: "[::1]:8080"
    // gives "[::1]" and "8080". A colon at position 0 means an empty host and is refused.
    const std::size_t colon = v[0].rfind(':');
    const std::string wrong = "--listen needs HOST:PORT (\"127.0.0.1:8080\")";
    if (colon == std::string::npos || colon == 0) return wrong;
    std::string host = v[0].substr(0, colon);
    // make_address takes an IPv6 address without its brackets, so "[::1]" becomes "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
      host = host.substr(1, host.size() - 2);
    const std::string port = v[0].substr(colon + 1);
    // The order matters: std::stoul throws on empty text or letters, so those are refused first,
    // and five digits at most cannot overflow it. The range test then keeps the cast to 16 bits
    // exact: 65535 passes, 70000 does not.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != port.npos ||
        std::stoul(port) > 65535)
      return wrong;
    // With an error code make_address reports a bad address instead of throwing. It looks no names
    // up, so "localhost" is refused.
    boost::system::error_code fault;
    boost::asio::ip::make_address(host, fault);
    if (fault) return "--listen needs a numeric address (\"127.0.0.1\", \"::1\"), not " + host;
    o.web.host = host;
    o.web.port = std::uint16_t(std::stoul(port));
    return {};
  });
  parser.path("--site", o.site, "folder");
  parser.path("--reports", o.reports, "folder");
  parser.option("--shard", [&](const auto& v) -> std::string {
    // The length is tested first, so v[0][0] exists when it is read. The cast to unsigned char is
    // needed because std::toupper is undefined for negative values other than EOF.
    if (v[0].size() != 1 ||
        online::codeAlphabet.find(char(std::toupper(static_cast<unsigned char>(v[0][0])))) ==
            std::string_view::npos)
      return "--shard needs one character of " + std::string(online::codeAlphabet);
    // Stored in upper case, the same form that was looked up in the alphabet.
    o.shard = char(std::toupper(static_cast<unsigned char>(v[0][0])));
    return {};
  });
  parser.option("--allow-origin", [&](const auto& v) -> std::string {
    if (v[0].find("://") == std::string::npos)
      return "--allow-origin needs an origin (\"https://example.org\")";
    // Added to the list rather than replacing it, so the option can be repeated.
    o.web.allowedOrigins.push_back(v[0]);
    return {};
  });
  parser.flag("--trust-forwarded", [&] { o.web.trustForwarded = true; });
  parser.flag("--log-requests", [&] { o.web.logRequests = true; });
  // argv + 1 skips the program's name. The views point into argv, which lasts as long as the
  // process.
  const std::string fault = parser.parse(std::vector<std::string_view>(argv + 1, argv + argc));
  o.request = parser.request();
  if (!fault.empty()) {
    std::cerr << "scribblot-server: " << fault << "\n" << usage << "\n";
    return std::nullopt;
  }
  return o;
}

// "20270104T011502Z": the time of a report, in its name.
std::string utcStamp() {
  // gmtime_r fills the caller's own struct, not a shared static one. The stamp takes 16 characters
  // and its terminator, well within the 32.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

// Sets everything up in order, then serves until the context runs out of work. The site, metrics,
// table and context are declared before the web server that is given them, so they are destroyed
// after it; keep that order. A bad command line returns badCommandLine, a failed set-up 1, and
// help, version or a normal end 0.
int main(int argc, char** argv) {
  const auto options = parse(argc, argv);
  if (!options) return frontend::badCommandLine;
  if (options->request == frontend::OptionParser::Request::help) {
    std::cout << help();
    return 0;
  }
  if (options->request == frontend::OptionParser::Request::version) {
    std::cout << "scribblot-server " SCRIBBLOT_VERSION "\n";
    return 0;
  }
  // Without --site this stays as constructed and is still passed to the web server.
  server::StaticSite site;
  if (options->site) {
    std::string error;
    if (!site.load(*options->site, error)) {
      std::cerr << "scribblot-server: " << error << "\n";
      return 1;
    }
  }
  server::RoomTable::ReportSink reports;
  if (options->reports) {
    std::error_code fault;
    // The error code keeps a failure from throwing. Its value is not read, because the check that
    // follows decides: a folder that was already there is as good as a new one.
    fs::create_directories(*options->reports, fault);
    if (!fs::is_directory(*options->reports)) {
      std::cerr << "scribblot-server: cannot make the folder " << *options->reports << "\n";
      return 1;
    }
    // The room's name is its watch code: letters and digits only.
    reports = [folder = *options->reports](const std::string& room, const std::string& text) {
      const fs::path file = folder / ("desync-" + room + "-" + utcStamp() + ".txt");
      // Binary mode writes the text's line ends unchanged.
      std::ofstream out(file, std::ios::binary);
      out << text;
      // One test covers both steps, as writing to a stream that failed to open fails too. A report
      // that cannot be written is only logged, and the server carries on.
      if (!out) std::cerr << "scribblot-server: cannot write " << file << "\n";
    };
  }
  server::Metrics metrics;
  server::RoomTable table(options->shard, metrics, std::move(reports));
  // The hint of 1 tells Asio that one thread will run the context. Only main() calls run(), so
  // handlers run one after another.
  boost::asio::io_context context(1);
  server::WebServer web(context, options->web, site, table, metrics);
  // Taken before the address is printed: whoever reads it may end the server at once.
  boost::asio::signal_set signals(context, SIGINT, SIGTERM);
  // The handler runs from context.run() and not inside the signal itself, so it may do ordinary
  // work such as shutDown(). A cancelled wait arrives with an error and is ignored.
  signals.async_wait([&web](const boost::system::error_code& fault, int) {
    if (!fault) web.shutDown();
  });
  boost::asio::ip::tcp::endpoint at;
  try {
    // The endpoint returned is the one printed below, so with port 0 the line shows the port
    // really taken.
    at = web.listen();
  } catch (const std::exception& e) {
    std::cerr << "scribblot-server: cannot listen on " << options->web.host << ":"
              << options->web.port << ": " << e.what() << "\n";
    return 1;
  }
  // An IPv6 address needs its brackets back in a URL, or its colons would run into the port's:
  // "::1" and 8080 print as "[::1]:8080".
  const std::string host =
      at.address().is_v6() ? "[" + at.address().to_string() + "]" : at.address().to_string();
  // std::endl flushes, so a program reading through a pipe gets the line before run() blocks.
  std::cout << "listening on http://" << host << ":" << at.port() << std::endl;
  // Returns once no work is left. The pending signal wait counts as work, so a server without
  // connections keeps running.
  context.run();
  return 0;
}
