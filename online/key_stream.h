#pragma once
// One player's keys as its Keys messages bring them, on the server and in every game: messages
// may come out of order (each is held until those before it are in), again (dropped), or wrong
// (refused: the stream is then broken and so is whoever sent it).

#include <cstdint>
#include <map>
#include <vector>

#include "online/messages.h"

namespace online {

class KeyStream {
 public:
  // How far ahead of the next expected message one may come before the stream gives up on it.
  static constexpr std::uint32_t maxAhead = 64;

  enum class Outcome {
    taken,    // in order now, or held until it is
    again,    // already taken or held: nothing changes
    refused,  // too far ahead, stamped before what is known, or goes back: the stream is broken
  };
  Outcome add(Keys message);
  // A player's keys so far, as the server hands them to a game that joins late: taken whole
  // when it goes further than what is known (then held messages it covers are dropped).
  Outcome addHistory(const Keys& history);

  // All the keys taken, in order.
  const std::vector<StampedKey>& keys() const { return keys_; }
  // Every key stamped before this frame is known (0: nothing yet).
  std::uint64_t knownFrames() const { return known_; }
  // The seq of the next message to take.
  std::uint32_t nextSeq() const { return next_; }
  // Everything taken so far as one message (History's form).
  Keys history() const { return {next_ - 1, Frame(known_ == 0 ? 0 : known_ - 1), keys_}; }

 private:
  bool apply(const Keys& message);
  // Takes the held messages that are next, in order.
  Outcome drain();

  std::vector<StampedKey> keys_;
  std::uint64_t known_ = 0;
  std::uint32_t next_ = 1;
  std::map<std::uint32_t, Keys> held_;
};

}  // namespace online
