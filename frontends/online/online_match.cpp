/*
 * Keeps one game's side of an online match: its phase, both players' key streams and what must be
 * sent again after a lost connection. create() or join() sends the opening message, and from then
 * on poll() drives everything, taking in messages through handle() and retrying a lost connection.
 * Play begins with a Go, or for a late joiner once the histories are in. Own keys go through
 * sendKeys(), which enters them in the local stream and keeps them for a later Welcome. Once the
 * phase is over, poll() does nothing more and the first reason stands.
 */
#include "frontends/online/online_match.h"

#include <cstdio>

namespace online_play {

namespace {

constexpr auto retryEvery = std::chrono::seconds(2);
// As long as the server keeps a lost player's place; the game tries a little longer.
constexpr auto placeKept = std::chrono::seconds(120);
constexpr auto triedFor = placeKept + std::chrono::seconds(5);

// Whole seconds, rounded down and never below zero: 65.9 seconds left gives "1:05".
std::string minutesAndSeconds(OnlineMatch::Clock::duration left) {
  const auto seconds =
      std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(left).count());
  char text[16];
  std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

OnlineMatch OnlineMatch::create(Connection& connection, online::MatchStart start) {
  OnlineMatch match(connection);
  match.role_ = online::Role::host;
  match.start_ = std::move(start);
  match.send(online::Create{online::protocolVersion, match.start_});
  return match;
}

OnlineMatch OnlineMatch::join(Connection& connection, const std::string& code,
                              const online::MatchStart& start) {
  OnlineMatch match(connection);
  match.code_ = code;
  match.start_ = start;
  // Kept encoded, because poll() sends the same bytes again after each reconnect().
  match.joining_ = online::encode(
      online::Join{online::protocolVersion, start.gameVersion, online::dataSetHash(start)});
  connection.send(match.joining_);
  return match;
}

void OnlineMatch::send(const online::Message& message) {
  connection_->send(online::encode(message));
}

void OnlineMatch::end(std::string reason) {
  if (phase_ == Phase::over) return;
  phase_ = Phase::over;
  endReason_ = std::move(reason);
}

void OnlineMatch::poll(Clock::time_point now) {
  if (phase_ == Phase::over) return;
  if (connection_->lost()) {
    // Before the match there is nothing to come back to; during it the server keeps the place.
    if (phase_ != Phase::playing || code_.empty()) {
      end("cannot reach the server: " + connection_->lostReason());
      return;
    }
    // Only a Welcome clears this, so a connection that opens and drops again before one does not
    // restart the count.
    if (!lostSince_) lostSince_ = now;
    if (now - *lostSince_ > triedFor) {
      end("the connection to the server is lost: " + connection_->lostReason());
      return;
    }
    if (!lastTry_ || now - *lastTry_ >= retryEvery) {
      lastTry_ = now;
      connection_->reconnect(code_);
      // The new connection knows nothing of this game, so the Join must go first; the Welcome that
      // answers it says what to repeat.
      connection_->send(joining_);
    }
    return;
  }
  while (phase_ != Phase::over) {
    auto bytes = connection_->receive();
    if (!bytes) break;
    const online::Decoded decoded = online::decode(bytes->data(), bytes->size());
    if (!decoded.error.empty()) {
      end("the server sent what this game cannot read (" + decoded.error + ")");
      break;
    }
    handle(decoded.message);
    // Peer is dealt with here and not in handle(), because the deadline needs this poll's time.
    if (const auto* peer = std::get_if<online::Peer>(&decoded.message)) {
      if (peer->state == online::PeerState::lost)
        otherBackBy_ = now + std::chrono::seconds(peer->secondsLeft);
      else
        otherBackBy_.reset();
    }
  }
}

void OnlineMatch::handle(const online::Message& message) {
  const auto cannotFollow = [this] { end("the server's keys cannot be followed: the match ends"); };
  if (const auto* created = std::get_if<online::Created>(&message)) {
    codes_ = *created;
    code_ = created->hostCode;
    // A host opened its room with Create, but comes back to it like any other game, with a Join
    // under the room's code.
    joining_ = online::encode(
        online::Join{online::protocolVersion, start_.gameVersion, online::dataSetHash(start_)});
    if (phase_ == Phase::opening) phase_ = Phase::waiting;
  } else if (const auto* welcome = std::get_if<online::Welcome>(&message)) {
    lostSince_.reset();
    lastTry_.reset();
    role_ = welcome->role;
    // A host that has already opened its room keeps its own start; one that joins afresh takes the
    // server's.
    if (role_ != online::Role::host || phase_ == Phase::opening) start_ = welcome->start;
    if (welcome->begun) {
      inputDelay_ = welcome->inputDelay;
      if (phase_ != Phase::playing) {
        // The match is under way but this game has none of its keys: play waits until a History
        // has come for each player. A game that was already playing skips this.
        joinedLate_ = true;
        historiesDue_ = online::playerCount;
      }
    } else if (phase_ == Phase::opening) {
      phase_ = Phase::waiting;
    }
    // What the server did not get goes again; a game that starts afresh goes on from its seq.
    nextSeq_ = std::max(nextSeq_, welcome->nextSeq);
    // With messages up to 9 sent and a Welcome asking for 8, messages 8 and 9 go again and
    // nextSeq_ stays 10.
    for (const online::Keys& keys : sent_)
      if (keys.seq >= welcome->nextSeq) send(keys);
    // The next sendSeconds() sends the hashes again from the first second.
    secondsSent_ = 0;
  } else if (const auto* go = std::get_if<online::Go>(&message)) {
    inputDelay_ = go->inputDelay;
    lead_ = go->lead;
    phase_ = Phase::playing;
  } else if (const auto* history = std::get_if<online::History>(&message)) {
    if (streams_[history->player].addHistory(history->keys) == online::KeyStream::Outcome::refused)
      cannotFollow();
    else if (historiesDue_ > 0 && --historiesDue_ == 0)
      phase_ = Phase::playing;
  } else if (const auto* relay = std::get_if<online::Relay>(&message)) {
    if (streams_[relay->player].add(relay->keys) == online::KeyStream::Outcome::refused)
      cannotFollow();
  } else if (const auto* ping = std::get_if<online::Ping>(&message)) {
    send(online::Pong{ping->nonce});
  } else if (const auto* desync = std::get_if<online::Desync>(&message)) {
    end("the two games differ from second " + std::to_string(desync->second + 1) +
        " on: the match ends");
  } else if (const auto* refused = std::get_if<online::Refused>(&message)) {
    end(refused->reason);
  } else if (const auto* ended = std::get_if<online::Ended>(&message)) {
    end(ended->reason);
  } else if (!std::holds_alternative<online::Peer>(message)) {
    end("the server sent a message that only a game sends");
  }
}

void OnlineMatch::sendKeys(online::Frame through, std::vector<online::StampedKey> keys) {
  if (role_ == online::Role::watcher) return;
  online::Keys message{nextSeq_++, through, std::move(keys)};
  // Own keys enter the local stream at once, without a round trip, so both players' keys are read
  // the same way.
  streams_[std::uint8_t(role_)].add(message);
  send(message);
  sent_.push_back(std::move(message));
}

std::optional<online::Frame> OnlineMatch::sentThrough() const {
  const std::uint64_t known = streams_[std::uint8_t(role_)].knownFrames();
  if (role_ == online::Role::watcher || known == 0) return std::nullopt;
  // knownFrames() is a count: with 180 frames known, the last one is 179. The check for 0 above
  // keeps this from wrapping round.
  return online::Frame(known - 1);
}

// Takes the whole list each time and sends what lies beyond secondsSent_, split into messages of
// at most maxHashesPerMessage, each naming its first second. While the connection is lost nothing
// is marked as sent.
void OnlineMatch::sendSeconds(const std::vector<std::uint16_t>& seconds) {
  if (role_ == online::Role::watcher || connection_->lost()) return;
  while (secondsSent_ < seconds.size()) {
    const std::size_t count = std::min(seconds.size() - secondsSent_, online::maxHashesPerMessage);
    online::Hashes hashes{std::uint32_t(secondsSent_), {}};
    hashes.values.assign(seconds.begin() + std::ptrdiff_t(secondsSent_),
                         seconds.begin() + std::ptrdiff_t(secondsSent_ + count));
    send(hashes);
    secondsSent_ += count;
  }
}

void OnlineMatch::done() {
  if (role_ != online::Role::watcher && !connection_->lost()) send(online::Done{});
}

std::string OnlineMatch::notice(Clock::time_point now) const {
  if (phase_ == Phase::over) return {};
  // This game's own loss is told before the other player's. The countdown runs to placeKept, so it
  // stands at 0:00 during the last five seconds of trying.
  if (lostSince_)
    return "The connection to the server is lost: trying again (" +
           minutesAndSeconds(*lostSince_ + placeKept - now) + " left)";
  if (otherBackBy_)
    return std::string(role_ == online::Role::watcher ? "A player's" : "The other player's") +
           " connection is lost: waiting for them to come back (" +
           minutesAndSeconds(*otherBackBy_ - now) + ")";
  return {};
}

}  // namespace online_play
