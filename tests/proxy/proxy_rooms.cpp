// scribblot-proxy-rooms PROXY_PORT SERVER_PORT...: what scripts/proxy-check.sh asks of nginx in
// front of several servers. Through the proxy on 127.0.0.1:PROXY_PORT it begins one match for
// each server (new rooms go to the servers in turn, so each server holds one), plays keys both
// ways in each (every connection of a room reaching the server whose character begins its
// code), lets a watcher in by a code in lower case, and then asks each server itself, on its
// own port, how many rooms it holds: one each, of its own character.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tests/server/begun_match.h"
#include "tests/server/http_request.h"
#include "tests/server/match_start.h"

namespace {

using namespace servertest;

// The value of one metric in /metrics, or -1.
long metric(std::uint16_t port, const std::string& name) {
  const HttpReply reply = httpRequest(port, "GET", "/metrics");
  const std::string line = "\n" + name + " ";
  const auto at = ("\n" + reply.body).find(line);
  if (reply.status != 200 || at == std::string::npos) return -1;
  return std::stol(reply.body.substr(at + line.size() - 1));
}

// One player's keys reach the other through the proxy.
void relay(TestClient& from, TestClient& to, std::uint8_t player) {
  const online::Keys keys{1, 5, {{4, 'A', 0x1E}}};
  from.send(keys);
  const auto relayed = as<online::Relay>(to.next());
  if (relayed.player != player || relayed.keys != keys)
    throw std::runtime_error("the keys came back changed");
}

std::string lower(std::string code) {
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: scribblot-proxy-rooms PROXY_PORT SERVER_PORT...\n";
    return 2;
  }
  const auto proxy = std::uint16_t(std::stoi(argv[1]));
  std::vector<std::uint16_t> servers;
  for (int i = 2; i < argc; ++i) servers.push_back(std::uint16_t(std::stoi(argv[i])));
  try {
    std::vector<BegunMatch> matches;
    std::set<char> shards;
    for (std::size_t i = 0; i < servers.size(); ++i) {
      matches.push_back(beginMatch(proxy));
      BegunMatch& m = matches.back();
      const char shard = m.codes.hostCode[0];
      shards.insert(shard);
      relay(*m.host, *m.guest, 0);
      relay(*m.guest, *m.host, 1);
      TestClient watcher(proxy, "/rooms/" + lower(m.codes.watchCode));
      watcher.send(joinOf(someStart()));
      if (as<online::Welcome>(watcher.next()).role != online::Role::watcher)
        throw std::runtime_error("the watcher was not let in");
      std::cout << "proxy check: room " << m.codes.hostCode << " begun, keys relayed both ways, "
                << "a watcher let in by " << lower(m.codes.watchCode) << "\n";
    }
    if (shards.size() != servers.size())
      throw std::runtime_error("the new rooms did not go to every server in turn");
    for (const std::uint16_t port : servers) {
      const long rooms = metric(port, "scribblot_rooms_open");
      const long begun = metric(port, "scribblot_rooms_begun_total");
      std::cout << "proxy check: the server on port " << port << " holds " << rooms << " room(s), "
                << begun << " begun\n";
      if (rooms != 1 || begun != 1) throw std::runtime_error("a server does not hold one room");
    }
  } catch (const std::exception& e) {
    std::cerr << "proxy check: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
