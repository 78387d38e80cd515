#pragma once
// What the room logic hands the network: messages for connections, each encoded once however
// many receive it, and the connections to close once what was queued for them has gone.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "online/messages.h"
#include "server/metrics.h"

namespace server {

using ConnectionId = std::uint64_t;
using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

enum class Closing {
  no,
  normal,     // the room or the server ends, or a refusal
  violation,  // a limit or the protocol broken
};

struct Outgoing {
  ConnectionId to = 0;
  Bytes bytes;  // null when only closing
  Closing close = Closing::no;
};

class Outbox {
 public:
  explicit Outbox(Metrics& metrics) : metrics_(metrics) {}

  static Bytes encoded(const online::Message& message) {
    return std::make_shared<const std::vector<std::uint8_t>>(online::encode(message));
  }
  void send(ConnectionId to, const online::Message& message) { send(to, encoded(message)); }
  void send(ConnectionId to, const Bytes& bytes) {
    ++metrics_.messagesOut;
    metrics_.bytesOut += bytes->size();
    out_.push_back({to, bytes, Closing::no});
  }
  void close(ConnectionId to, Closing how) { out_.push_back({to, nullptr, how}); }

  std::vector<Outgoing> take() { return std::exchange(out_, {}); }
  bool empty() const { return out_.empty(); }

 private:
  Metrics& metrics_;
  std::vector<Outgoing> out_;
};

}  // namespace server
