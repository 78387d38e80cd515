// The server's rooms as a script of connections drives them (room_script.h): whatever comes in
// and in whatever order, the table never fails, sends only to connections that are open, and
// everything it sends reads back as a message (a Welcome or a History is never too large), and
// nothing after it closed a connection.

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "room_script.h"
#include "server/room_table.h"

namespace {

using namespace online;

MatchStart start() {
  MatchStart s{"1.0.0", 1000, {}};
  s.files.push_back({"chmlist", formats::ReplayFileKind::stored, formats::fileHash({1}), {1}});
  s.files.push_back({"PICS.VCT", formats::ReplayFileKind::hashed, 77, {}});
  return s;
}

class Run {
 public:
  Run(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  void play() {
    while (at_ < end_) {
      const std::uint8_t step = next();
      const server::ConnectionId id = 1 + (step & 7);
      switch ((step >> 3) % fuzz::roomSteps) {
        case int(fuzz::RoomStep::open):
          open(id, next());
          break;
        case int(fuzz::RoomStep::bytes): {
          std::vector<std::uint8_t> bytes(next());
          for (std::uint8_t& b : bytes) b = next();
          receive(id, bytes);
          break;
        }
        case int(fuzz::RoomStep::message):
          receive(id, encode(message()));
          break;
        case int(fuzz::RoomStep::close):
          if (open_.erase(id)) table_.closed(id, now_);
          break;
        default:
          now_ += server::Micros(next()) * 40 * server::millisecond;
          table_.tick(now_);
          break;
      }
      collect();
    }
    if (metrics_.connections != open_.size()) std::abort();
  }

 private:
  std::uint8_t next() { return at_ < end_ ? *at_++ : 0; }

  void open(server::ConnectionId id, std::uint8_t target) {
    if (open_.count(id)) return;
    std::string code = "new";
    if (target % 4 != 0 && !codes_.empty()) {
      const Created& room = codes_[(target / 4) % codes_.size()];
      code = target % 4 == 1 ? room.hostCode : target % 4 == 2 ? room.guestCode : room.watchCode;
    }
    if (table_.open(id, "10.0.0." + std::to_string(id % 3), code, now_)) open_.insert(id);
  }
  void receive(server::ConnectionId id, const std::vector<std::uint8_t>& bytes) {
    if (open_.count(id)) table_.receive(id, bytes.data(), bytes.size(), now_);
  }

  Message message() {
    switch (next() % fuzz::roomMessages) {
      case int(fuzz::RoomMessage::create):
        return Create{protocolVersion, start()};
      case int(fuzz::RoomMessage::join):
        return Join{protocolVersion, "1.0.0", dataSetHash(start())};
      case int(fuzz::RoomMessage::keys): {
        Keys keys{next(), Frame(next() * 16 + next()), {}};
        for (int n = next() % 4, i = 0; i < n; ++i)
          keys.keys.push_back({Frame(keys.through - (n - i)), next(), next()});
        if (keys.through < 4) keys.keys.clear();
        return keys;
      }
      case int(fuzz::RoomMessage::hashes): {
        Hashes hashes{next(), {}};
        for (int n = next() % 8, i = 0; i < n; ++i) hashes.values.push_back(next() % 4);
        return hashes;
      }
      case int(fuzz::RoomMessage::pong):
        return Pong{next()};
      default:
        return Done{};
    }
  }

  // What the table sends: it must read back, and go to a connection that is open; a
  // connection it closes is gone, as the network would make it.
  void collect() {
    std::vector<server::ConnectionId> closing;
    for (const server::Outgoing& out : table_.take()) {
      // Nothing goes to a connection after it was closed.
      if (!open_.count(out.to) || (out.bytes && std::count(closing.begin(), closing.end(), out.to)))
        std::abort();
      if (out.bytes) {
        const Decoded decoded = decode(out.bytes->data(), out.bytes->size());
        if (!decoded.error.empty()) std::abort();
        if (const auto* created = std::get_if<Created>(&decoded.message))
          codes_.push_back(*created);
      }
      if (out.close != server::Closing::no) closing.push_back(out.to);
    }
    for (const server::ConnectionId id : closing)
      if (open_.erase(id)) table_.closed(id, now_);
    if (!closing.empty()) collect();
  }

  const std::uint8_t* at_;
  const std::uint8_t* end_;
  server::Metrics metrics_;
  server::RoomTable table_{'2', metrics_};
  server::Micros now_ = 0;
  std::set<server::ConnectionId> open_;
  std::vector<Created> codes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(data, size).play();
  return 0;
}
