#include "online/key_stream.h"

namespace online {

bool KeyStream::apply(const Keys& message) {
  // A message cannot take back a frame already known, nor stamp a key there.
  if (std::uint64_t(message.through) + 1 < known_) return false;
  if (!message.keys.empty() && message.keys.front().frame < known_) return false;
  keys_.insert(keys_.end(), message.keys.begin(), message.keys.end());
  known_ = std::uint64_t(message.through) + 1;
  ++next_;
  return true;
}

KeyStream::Outcome KeyStream::add(Keys message) {
  if (message.seq < next_) return Outcome::again;
  if (message.seq - next_ >= maxAhead) return Outcome::refused;
  // One held already: sent again (a game coming back sends what it sent before) or, other than
  // it was, wrong.
  if (const auto held = held_.find(message.seq); held != held_.end())
    return held->second == message ? Outcome::again : Outcome::refused;
  held_.emplace(message.seq, std::move(message));
  return drain();
}

KeyStream::Outcome KeyStream::drain() {
  for (auto first = held_.begin(); first != held_.end() && first->first == next_;
       first = held_.begin()) {
    const bool ok = apply(first->second);
    held_.erase(first);
    if (!ok) return Outcome::refused;
  }
  return Outcome::taken;
}

KeyStream::Outcome KeyStream::addHistory(const Keys& history) {
  if (history.seq < next_) return Outcome::again;
  // What the history holds must begin with what is known here.
  if (history.keys.size() < keys_.size() ||
      !std::equal(keys_.begin(), keys_.end(), history.keys.begin()))
    return Outcome::refused;
  if (std::uint64_t(history.through) + 1 < known_) return Outcome::refused;
  keys_ = history.keys;
  known_ = std::uint64_t(history.through) + 1;
  next_ = history.seq + 1;
  held_.erase(held_.begin(), held_.lower_bound(next_));
  return drain();
}

}  // namespace online
