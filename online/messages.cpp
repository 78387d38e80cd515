/*
 * Turns online messages into bytes and back. A message is one type byte followed by its fields;
 * encode hands the fields to Encoder, and decode hands the bytes to readBody. The two must agree
 * on the order and width of every field. Reading does not stop at once on damage: the failure is
 * kept in the ByteReader, loops end on it, and decode then throws the half-read message away.
 * dataSetHash stands apart and sums up a start's files in one number.
 */
#include "online/messages.h"

#include <algorithm>

#include "formats/byte_codec.h"
#include "formats/fnv_hash.h"

namespace online {

namespace {

using formats::ByteReader;
using formats::ByteWriter;

// A message's first byte: its index among the alternatives of Message, from 1.
template <typename T, std::size_t I = 0>
constexpr std::uint8_t typeOf() {
  // The numbers follow the order of the alternatives, so inserting or moving one renumbers others,
  // and both ends must change together. A type that is not in Message does not compile.
  if constexpr (std::is_same_v<T, std::variant_alternative_t<I, Message>>)
    return std::uint8_t(I + 1);
  else
    return typeOf<T, I + 1>();
}

void writeText(ByteWriter& w, const std::string& text) {
  // A longer text is cut without notice, because readText refuses one over the limit.
  w.text(text.substr(0, maxTextBytes));
}
std::string readText(ByteReader& r) {
  std::string text = r.text();
  if (r.ok() && text.size() > maxTextBytes) r.fail("a text is too long");
  return text;
}

void writeStart(ByteWriter& w, const MatchStart& start) {
  writeText(w, start.gameVersion);
  w.fixed(start.startTicks, 4);
  w.varint(start.files.size());
  for (const auto& file : start.files) formats::writeReplayFile(w, file);
}
MatchStart readStart(ByteReader& r) {
  MatchStart start;
  start.gameVersion = readText(r);
  start.startTicks = std::uint32_t(r.fixed(4));
  // The number of files and the size of each have limits of their own, and the loop ends at the
  // first file that fails.
  const std::size_t files = r.count(maxStartFiles, "files");
  for (std::size_t i = 0; r.ok() && i < files; ++i)
    start.files.push_back(formats::readReplayFile(r, maxStartFileBytes));
  return start;
}

// Stamps as deltas, each from the one before (the first from 0, so a message stands alone).
void writeKeys(ByteWriter& w, const Keys& keys) {
  w.varint(keys.seq);
  w.varint(keys.through);
  w.varint(keys.keys.size());
  // Frames 100, 103 and 103 are written as 100, 3 and 0. The deltas carry no sign, so the keys
  // must be in frame order.
  Frame last = 0;
  for (const StampedKey& key : keys.keys) {
    w.varint(key.frame - last);
    last = key.frame;
    w.fixed(key.character, 1);
    w.fixed(key.scanCode, 1);
  }
}
// limit depends on the kind of message, as a history may hold more keys than a single message;
// size is that of the whole message.
Keys readKeys(ByteReader& r, std::size_t limit, std::size_t size) {
  Keys keys;
  const auto frame = [&r]() -> Frame {
    const std::uint64_t value = r.varint();
    if (value > 0xFFFF'FFFFu) r.fail("a frame is out of range");
    return Frame(value);
  };
  // A value too large for 32 bits becomes the largest one. A plain cast would turn 0x100000001
  // into 1, which looks like a real early number.
  keys.seq = std::uint32_t(std::min<std::uint64_t>(r.varint(), 0xFFFF'FFFFu));
  keys.through = frame();
  const std::size_t count = r.count(limit, "keys");
  // Three bytes a key at least: a count beyond the message is damage.
  if (r.ok() && count > size / 3) r.fail("too many keys for the message's size");
  // The sum is kept in 64 bits so that it cannot wrap. With through at 50, deltas of 40 and
  // 0xFFFFFFFF would come to 39 in 32 bits and pass the check below.
  std::uint64_t at = 0;
  for (std::size_t i = 0; r.ok() && i < count; ++i) {
    at += frame();
    const std::uint8_t character = std::uint8_t(r.fixed(1));
    const std::uint8_t scanCode = std::uint8_t(r.fixed(1));
    // A key on the last frame itself is allowed. A failing key is still appended, but decode drops
    // the whole message.
    if (at > keys.through) r.fail("a key is stamped after the frame its message goes to");
    keys.keys.push_back({Frame(at), character, scanCode});
  }
  return keys;
}

// The number is returned even when it is out of range, so it must not be used as an index before
// decode has checked the reader.
std::uint8_t readPlayer(ByteReader& r) {
  const auto player = std::uint8_t(r.fixed(1));
  if (r.ok() && player >= playerCount) r.fail("there is no such player");
  return player;
}

// std::visit picks the overload for the alternative held, so a new kind of message needs one here
// and a case in readBody.
struct Encoder {
  ByteWriter& w;
  void operator()(const Create& m) {
    w.fixed(m.protocol, 2);
    writeStart(w, m.start);
  }
  void operator()(const Join& m) {
    w.fixed(m.protocol, 2);
    writeText(w, m.gameVersion);
    w.fixed(m.dataSet, 8);
  }
  void operator()(const Keys& m) { writeKeys(w, m); }
  void operator()(const Hashes& m) {
    w.varint(m.first);
    w.varint(m.values.size());
    for (const std::uint16_t value : m.values) w.fixed(value, 2);
  }
  void operator()(const Pong& m) { w.fixed(m.nonce, 4); }
  // Done has no fields: its type byte is the whole message.
  void operator()(const Done&) {}
  void operator()(const Created& m) {
    writeText(w, m.hostCode);
    writeText(w, m.guestCode);
    writeText(w, m.watchCode);
  }
  void operator()(const Welcome& m) {
    w.fixed(std::uint8_t(m.role), 1);
    writeStart(w, m.start);
    // Written as exactly 1 or 0, since the reader refuses other values.
    w.fixed(m.begun ? 1 : 0, 1);
    w.fixed(m.inputDelay, 2);
    w.varint(m.nextSeq);
  }
  void operator()(const Go& m) {
    w.fixed(m.inputDelay, 2);
    w.fixed(m.lead, 2);
  }
  void operator()(const History& m) {
    w.fixed(m.player, 1);
    writeKeys(w, m.keys);
  }
  // The same layout as History; the type byte and the key limit used in reading set them apart.
  void operator()(const Relay& m) {
    w.fixed(m.player, 1);
    writeKeys(w, m.keys);
  }
  void operator()(const Ping& m) { w.fixed(m.nonce, 4); }
  void operator()(const Peer& m) {
    w.fixed(m.player, 1);
    w.fixed(std::uint8_t(m.state), 1);
    w.fixed(m.secondsLeft, 2);
  }
  void operator()(const Desync& m) { w.varint(m.second); }
  void operator()(const Refused& m) { writeText(w, m.reason); }
  void operator()(const Ended& m) { writeText(w, m.reason); }
};

// Fields are read into locals in separate statements, which fixes their order. A failed read does
// not return early, so what comes back counts only if r is still ok.
Message readBody(ByteReader& r, std::uint8_t type, std::size_t size) {
  switch (type) {
    case typeOf<Create>(): {
      Create m;
      m.protocol = std::uint16_t(r.fixed(2));
      m.start = readStart(r);
      return m;
    }
    case typeOf<Join>(): {
      Join m;
      m.protocol = std::uint16_t(r.fixed(2));
      m.gameVersion = readText(r);
      m.dataSet = r.fixed(8);
      return m;
    }
    case typeOf<Keys>():
      return readKeys(r, maxKeysPerMessage, size);
    case typeOf<Hashes>(): {
      Hashes m;
      m.first = std::uint32_t(std::min<std::uint64_t>(r.varint(), 0xFFFF'FFFFu));
      const std::size_t count = r.count(maxHashesPerMessage, "hashes");
      for (std::size_t i = 0; r.ok() && i < count; ++i)
        m.values.push_back(std::uint16_t(r.fixed(2)));
      return m;
    }
    case typeOf<Pong>():
      return Pong{std::uint32_t(r.fixed(4))};
    case typeOf<Done>():
      return Done{};
    case typeOf<Created>(): {
      Created m;
      m.hostCode = readText(r);
      m.guestCode = readText(r);
      m.watchCode = readText(r);
      return m;
    }
    case typeOf<Welcome>(): {
      Welcome m;
      const auto role = r.fixed(1);
      // The check relies on watcher being the highest value of Role, as the one for Peer relies on
      // gone. A role added after it would be refused.
      if (r.ok() && role > std::uint64_t(Role::watcher)) r.fail("there is no such role");
      m.role = Role(role);
      m.start = readStart(r);
      const auto begun = r.fixed(1);
      if (r.ok() && begun > 1) r.fail("a yes-or-no is neither");
      m.begun = begun == 1;
      m.inputDelay = std::uint16_t(r.fixed(2));
      m.nextSeq = std::uint32_t(std::min<std::uint64_t>(r.varint(), 0xFFFF'FFFFu));
      return m;
    }
    case typeOf<Go>(): {
      Go m;
      m.inputDelay = std::uint16_t(r.fixed(2));
      m.lead = std::uint16_t(r.fixed(2));
      return m;
    }
    case typeOf<History>(): {
      History m;
      m.player = readPlayer(r);
      m.keys = readKeys(r, maxHistoryKeys, size);
      return m;
    }
    case typeOf<Relay>(): {
      Relay m;
      m.player = readPlayer(r);
      m.keys = readKeys(r, maxKeysPerMessage, size);
      return m;
    }
    case typeOf<Ping>():
      return Ping{std::uint32_t(r.fixed(4))};
    case typeOf<Peer>(): {
      Peer m;
      m.player = readPlayer(r);
      const auto state = r.fixed(1);
      if (r.ok() && state > std::uint64_t(PeerState::gone)) r.fail("there is no such state");
      m.state = PeerState(state);
      m.secondsLeft = std::uint16_t(r.fixed(2));
      return m;
    }
    case typeOf<Desync>():
      return Desync{std::uint32_t(std::min<std::uint64_t>(r.varint(), 0xFFFF'FFFFu))};
    case typeOf<Refused>():
      return Refused{readText(r)};
    case typeOf<Ended>():
      return Ended{readText(r)};
    default:
      // This also catches type 0, since the numbering starts at 1. The Done returned is only a
      // filler.
      r.fail("a message of no known type");
      return Done{};
  }
}

}  // namespace

std::vector<std::uint8_t> encode(const Message& message) {
  ByteWriter w;
  // This must stay the same numbering as typeOf, which readBody switches on.
  w.fixed(std::uint8_t(message.index() + 1), 1);
  std::visit(Encoder{w}, message);
  return w.out;
}

Decoded decode(const std::uint8_t* bytes, std::size_t size) {
  if (size > maxMessageBytes) return {Done{}, "the message is larger than any message can be"};
  ByteReader r(bytes, size, "message");
  const auto type = std::uint8_t(r.fixed(1));
  Decoded decoded{Done{}, {}};
  if (r.ok()) decoded.message = readBody(r, type, size);
  // A body has to use up its bytes exactly; a longer one is refused even if all its fields were
  // read well.
  if (r.ok() && r.at() != size) r.fail("bytes follow the end of the message");
  // A failure also carries a Done, just as a real Done message does, so callers must look at the
  // error text before the message.
  if (!r.ok()) return {Done{}, r.error};
  return decoded;
}

// Files of the stored kind are left out, so two starts that differ only in those give the same
// value. Name, kind and content hash go in one file after another, so the order of the files
// counts.
std::uint64_t dataSetHash(const MatchStart& start) {
  formats::FnvHash hash;
  for (const auto& file : start.files) {
    if (file.kind == formats::ReplayFileKind::stored) continue;
    hash.add(reinterpret_cast<const std::uint8_t*>(file.name.data()), file.name.size());
    hash.add(std::uint64_t(file.kind));
    hash.add(file.hash);
  }
  return hash.value();
}

}  // namespace online
