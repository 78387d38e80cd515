// Writes the seed corpus of every harness into OUT/<harness>/: inputs made from the built data
// set in DATA, from the drawings and the example pack of the source tree SOURCE, and the
// reproducers written as hex in REPRODUCERS.
//
//   fuzz-seed-corpus DATA REPRODUCERS OUT SOURCE

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/puzzle_format.h"
#include "formats/replay_format.h"
#include "input_parts.h"
#include "online/messages.h"
#include "room_script.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Bytes;

// Set by main before the first read or write; readData, seed and the source readers build their
// paths on them.
fs::path dataDir, outDir, sourceDir;

// Throws when the file cannot be opened, which ends the whole run through main's handler.
Bytes readData(const std::string& name) {
  std::ifstream in(dataDir / name, std::ios::binary);
  if (!in) throw std::runtime_error("the data set has no " + name);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Makes the harness's folder when it is not there yet. A second seed of the same name replaces the
// first, so names must differ within a harness.
void seed(const std::string& harness, const std::string& name, const Bytes& bytes) {
  fs::create_directories(outDir / harness);
  std::ofstream(outDir / harness / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Lays out the parts in the order the harness asks for them, nullopt standing for a missing file,
// with the control bytes raw after the last part. The number of parts must match the harness's
// reads, or the control bytes are taken for something else.
Bytes bundle(const std::vector<std::optional<Bytes>>& files, const Bytes& control) {
  Bytes out;
  for (const auto& file : files) fuzz::appendPart(out, file);
  out.insert(out.end(), control.begin(), control.end());
  return out;
}

// offsetBytes goes with the kind of file: the calls here use 4 for the picture file and 2 for the
// key files. The span counts from the start of the file.
Bytes record(const Bytes& file, int offsetBytes, int index) {
  const auto span = formats::recordSpan(file.data(), file.size(), offsetBytes, index);
  if (!span) throw std::runtime_error("a damaged record in the data set");
  return Bytes(file.begin() + span->begin, file.begin() + span->end);
}

// The buffer has the largest size the packer accepts, 65,535 bytes, and is cut to the real length
// afterwards. A negative length means that the record did not unpack.
Bytes unpacked(const Bytes& packed) {
  Bytes out(65535);
  const int length = formats::unpackPicture(packed.data(), packed.size(), out.data(), out.size());
  if (length < 0) throw std::runtime_error("a damaged picture in the data set");
  out.resize(std::size_t(length));
  return out;
}

// Mark files whose first `unplayed` puzzles are unplayed, the rest and their reset image used.
Bytes marksWithUnplayed(int total, int unplayed) {
  // The file is two halves of `total` bytes, the marks and then the reset image, where 0 is
  // unplayed and 1 used. With total 10 and unplayed 3, bytes 0-2 and 10-12 become 0 and the others
  // stay 1. unplayed must not exceed total.
  Bytes marks(2 * std::size_t(total), 1);
  std::fill(marks.begin(), marks.begin() + unplayed, 0);
  std::fill(marks.begin() + total, marks.begin() + total + unplayed, 0);
  return marks;
}

void pictureSeeds(const Bytes& pictures) {
  const int count = formats::recordCount(pictures.data(), pictures.size(), 4);
  // Takes an even spread instead of every picture: 480 pictures give a step of 10 and 48 seeds.
  // Below 48 the division gives 0, and max keeps the step at 1 so that the loop still advances.
  for (int i = 0; i < count; i += std::max(1, count / 48)) {
    const Bytes packed = record(pictures, 4, i);
    // The harness reads the place low byte first: 0xC8 | 0x00 << 8 is 200.
    Bytes placed = {0xC8, 0x00};  // at byte 200, where a regular puzzle's pictures begin
    placed.insert(placed.end(), packed.begin(), packed.end());
    seed("packed_picture", "picture-" + std::to_string(i), placed);
    for (const std::uint8_t control : {0x04, 0x11}) {  // regular start, pace 2; speed, pace 8
      // This harness gets the unpacked strokes after its control byte, not the packed record. The
      // control byte enters the seed's name in decimal, so 0x04 ends in "-4" and 0x11 in "-17".
      Bytes walked = {control};
      const Bytes picture = unpacked(packed);
      walked.insert(walked.end(), picture.begin(), picture.end());
      seed("stroke_walker", "picture-" + std::to_string(i) + "-" + std::to_string(control), walked);
    }
  }
}

// One harness gets both whole files and single records. The data set must hold at least eight
// pictures, speed keys and regular keys.
void keySeeds(const Bytes& speedKeys, const Bytes& roundKeys, const Bytes& pictures) {
  seed("key_records", "FKEYS.VCT", speedKeys);
  seed("key_records", "RKEYS.VCT", roundKeys);
  std::vector<Bytes> somePictures;
  for (int i = 0; i < 8; ++i) somePictures.push_back(record(pictures, 4, i));
  seed("key_records", "pictures", formats::buildPictureFile(somePictures));
  for (int i = 0; i < 8; ++i) {
    seed("key_records", "speed-key-" + std::to_string(i), record(speedKeys, 2, i));
    seed("key_records", "round-key-" + std::to_string(i), record(roundKeys, 2, i));
  }
}

// A small puzzle set taken from the data set: its first speed and regular puzzles, with their
// pictures renumbered, and mark files that leave only those unplayed.
void loadingSeeds(const Bytes& speedKeys, const Bytes& roundKeys, const Bytes& pictures) {
  constexpr int speedCount = 10, roundCount = 3;
  std::vector<Bytes> speed, round, picture;
  for (int k = 0; k < speedCount; ++k) {
    const Bytes r = record(speedKeys, 2, k);
    auto key = formats::readSpeedKeyRecord(r.data(), r.size());
    // The picture is fetched by its old number before that number is overwritten. The new number
    // is its place in the small picture file, so speed puzzle 0 gets 0 and puzzle 9 gets 9.
    picture.push_back(record(pictures, 4, key->picture));
    key->picture = std::uint16_t(picture.size() - 1);
    speed.push_back(formats::buildSpeedKeyRecord(*key));
  }
  for (int k = 0; k < roundCount; ++k) {
    const Bytes r = record(roundKeys, 2, k);
    auto key = formats::readRoundKeyRecord(r.data(), r.size());
    // Taken by reference so that the new numbers reach the key that is rebuilt below. Numbering
    // goes on after the speed pictures: the first regular picture is number 10.
    for (auto& number : key->pictures) {
      picture.push_back(record(pictures, 4, number));
      number = std::uint16_t(picture.size() - 1);
    }
    round.push_back(formats::buildRoundKeyRecord(*key));
  }
  const Bytes speedFile = formats::buildKeyFile(speed);
  const Bytes roundFile = formats::buildKeyFile(round);
  const Bytes pictureFile = formats::buildPictureFile(picture);
  // The random seed, then the two bytes of the BIOS clock's low word.
  const Bytes control = {0, 0x34, 0x12};
  // Parts follow the harness's order: speed keys, regular keys, pictures, speed marks, regular
  // marks. The key files hold just 10 and 3 records while the marks cover the full totals, so the
  // marks must leave only those records to be drawn.
  seed("puzzle_loading", "small-set",
       bundle({speedFile, roundFile, pictureFile,
               marksWithUnplayed(formats::speedPuzzleCount, speedCount),
               marksWithUnplayed(formats::roundPuzzleCount, roundCount)},
              control));
  seed("puzzle_loading", "small-set-fresh-marks",
       bundle({speedFile, roundFile, pictureFile, std::nullopt, std::nullopt}, control));
}

void markSeeds() {
  const Bytes fresh = readData(formats::speedMarkFileName);
  const Bytes freshRound = readData(formats::roundMarkFileName);
  // Random seed 0, then 3, which the harness turns into 1 + 3 % 8 = 4 loads. The remaining bytes
  // are clock values, two to a load.
  const Bytes control = {0, 3, 0x10, 0x00, 0x22, 0x01, 0x7F, 0x33};
  seed("mark_files", "data-set", bundle({fresh, freshRound}, control));
  seed("mark_files", "missing", bundle({std::nullopt, std::nullopt}, control));
  seed("mark_files", "short", bundle({Bytes(300, 1), Bytes(100, 1)}, control));
  // Six unplayed speed puzzles are one fewer than the seven different ones each speed load must
  // bring, and the reset image offers no more, so the first load already runs short.
  seed("mark_files", "few-unplayed",
       bundle({marksWithUnplayed(formats::speedPuzzleCount, 6),
               marksWithUnplayed(formats::roundPuzzleCount, 1)},
              control));
  // Nothing is left to draw, and the reset image is used up as well.
  seed("mark_files", "all-used",
       bundle({Bytes(formats::speedMarkFileBytes, 1), Bytes(formats::roundMarkFileBytes, 1)},
              control));
}

void championSeeds() {
  const Bytes banner = readData("champban");
  Bytes list = readData("chmlist");
  // Keys: Down, Down, Up, Enter at the picker; Enter and YES afterwards.
  const Bytes keys = {0xD0, 0xD0, 0xC8, 13};
  Bytes control = {0x00, 0x80, 0xD0, 0x07};
  control.insert(control.end(), keys.begin(), keys.end());
  seed("champion_list", "data-set", bundle({list, banner}, control));
  // Three champions, the second picked by player 1 and beaten by player 2.
  list.assign(256, 0);
  // Byte 0 is the number of champions filled in below.
  list[0] = 3;
  list[1] = 12;
  const char* names[] = {"ANNA", "BOB", "CARLA"};
  for (int i = 0; i < 3; ++i) {
    // Records start at byte 4 and take 14 bytes each, so the third begins at 4 + 14 * 2 = 32. The
    // name has bytes 0-8, and the zeros from assign pad it; one longer than nine bytes would be
    // overwritten by the fields after it.
    std::uint8_t* r = list.data() + 4 + 14 * i;
    std::copy(names[i], names[i] + std::char_traits<char>::length(names[i]), r);
    r[9] = std::uint8_t(i);
    r[10] = std::uint8_t(i + 1);
    r[11] = std::uint8_t(0x10 * (3 - i));
    r[12] = 0x0B;
  }
  Bytes beaten = {0x03, 0x01, 0x70, 0x17, 0xD0, 13};
  seed("champion_list", "three-champions", bundle({list, banner}, beaten));
}

void fontSeeds() {
  const Bytes font = readData("smascii");
  // The escape \x21 is '!' and ends there because H is no hex digit. A letter from A to F in its
  // place would be read as part of the escape.
  const std::string text = "THE CATEGORY IS:~^\x21HOT DOG^";
  Bytes control = {0x30, 80, 20};
  control.insert(control.end(), text.begin(), text.end());
  seed("font_text", "data-set", bundle({font}, control));
  seed("font_text", "edge", bundle({font}, Bytes{0x12, 0xFF, 0x4F, 'A', 'B', '~', 'C'}));
}

// Takes a complete path, unlike readData, so callers join it to sourceDir themselves.
Bytes readSource(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A part that is a named text: its name on the first line.
Bytes namedPart(const std::string& name, const Bytes& text) {
  // The pack harness splits at the first newline, so the name must contain none; the text may hold
  // as many as it likes.
  Bytes out(name.begin(), name.end());
  out.push_back('\n');
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// Drawings of the icons, of our own strokes and of the example pack, each after a control
// byte that shrinks it to some size and mirrors every other one.
void drawingSeeds() {
  std::vector<fs::path> files;
  for (const char* folder :
       {"third_party/tabler-icons", "assets/puzzles/strokes", "examples/first-pack/strokes"})
    for (const auto& entry : fs::directory_iterator(sourceDir / folder))
      if (entry.path().extension() == ".svg") files.push_back(entry.path());
  // Directory order is unspecified. Sorting makes the choice of every twelfth file the same from
  // run to run.
  std::sort(files.begin(), files.end());
  for (std::size_t i = 0; i < files.size(); i += 12) {
    Bytes input = {std::uint8_t(i % 2 ? 0x81 : 0xF0)};
    const Bytes text = readSource(files[i]);
    input.insert(input.end(), text.begin(), text.end());
    seed("svg_drawing", files[i].stem().string(), input);
  }
}

// The example pack as the pack harness takes it, and a pack of two icons.
void packSeeds() {
  const fs::path pack = sourceDir / "examples" / "first-pack";
  std::vector<std::optional<Bytes>> parts = {readSource(pack / "speed.txt")};
  std::vector<fs::path> regular, strokes;
  for (const auto& entry : fs::directory_iterator(pack / "regular")) regular.push_back(entry);
  for (const auto& entry : fs::directory_iterator(pack / "strokes")) strokes.push_back(entry);
  std::sort(regular.begin(), regular.end());
  std::sort(strokes.begin(), strokes.end());
  // Two regular files and six drawings are the counts the pack harness reads. Places without a
  // file are filled with nullopt, so that the parts after them do not shift.
  for (std::size_t k = 0; k < 2; ++k)
    parts.push_back(k < regular.size() ? std::optional(namedPart(regular[k].filename().string(),
                                                                 readSource(regular[k])))
                                       : std::nullopt);
  for (std::size_t k = 0; k < 6; ++k)
    parts.push_back(
        k < strokes.size()
            ? std::optional(namedPart("own/" + strokes[k].stem().string(), readSource(strokes[k])))
            : std::nullopt);
  seed("pack", "first-pack", bundle(parts, {0x21, 0x34, 0x12}));

  const fs::path icons = sourceDir / "third_party" / "tabler-icons";
  // These texts refer to the drawings by the names given to the parts below. The harness has no
  // folder to fall back on, so a drawing that is named here but not supplied would be missing.
  const std::string speed =
      "UMBRELLA | tabler/umbrella\n  accept UMBRELLAS\nTHE MOON | tabler/moon flip\n";
  const std::string house =
      "puzzle FULL MOON\npartial FULL\npartial MOON\ndraw tabler/moon\ndraw "
      "tabler/umbrella @ 0.7 0.5 0.4\n";
  // Nine parts again: the speed text, two regular files and six drawings, the unused ones empty.
  // The harness takes category 15 from the first two digits of "15-nature.txt".
  seed("pack", "two-icons",
       bundle({Bytes(speed.begin(), speed.end()),
               namedPart("15-nature.txt", Bytes(house.begin(), house.end())), std::nullopt,
               namedPart("tabler/umbrella", readSource(icons / "umbrella.svg")),
               namedPart("tabler/moon", readSource(icons / "moon.svg")), std::nullopt, std::nullopt,
               std::nullopt, std::nullopt},
              {0x07, 0x00, 0x01}));
}

// Lines "harness name: hex bytes"; '#' starts a comment.
void reproducerSeeds(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string line;
  while (std::getline(in, line)) {
    // Without a '#', find returns npos and substr keeps the whole line. Blank lines and pure
    // comments then have no colon and are skipped.
    line = line.substr(0, line.find('#'));
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream head(line.substr(0, colon));
    std::string harness, name;
    head >> harness >> name;
    Bytes bytes;
    std::string hex;
    // Everything but hex digits is dropped, so bytes may be spaced freely: "01 ff" becomes "01ff"
    // and then 1 and 255. A 0x prefix must not be used, since its 0 would stay and "0x12" would
    // become "012".
    for (const char c : line.substr(colon + 1))
      if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
    // An odd number of digits would leave half a byte, so it stops the run. No digits at all are
    // accepted and give an empty input.
    if (harness.empty() || name.empty() || hex.size() % 2)
      throw std::runtime_error("a malformed reproducer: " + line);
    for (std::size_t i = 0; i < hex.size(); i += 2)
      bytes.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    seed(harness, "reproducer-" + name, bytes);
  }
}

// A replay of a short run: a stored champion list, a data file by hash, a missing one, keys.
void replaySeeds() {
  formats::Replay r;
  r.gameVersion = "1.0.0";
  r.startTicks = 1000;
  r.files = {{"chmlist", formats::ReplayFileKind::stored, 0, Bytes(256, 0)},
             {"PICS.VCT", formats::ReplayFileKind::hashed, 12345, {}},
             {"PACKSIZE", formats::ReplayFileKind::missing, 0, {}}};
  r.files[0].contents[1] = 12;
  // Hashed after the contents are final; changing a byte later would leave the hash out of step
  // with them.
  r.files[0].hash = formats::fileHash(r.files[0].contents);
  // Times never go back, and the last two keys share one, so the seed also covers keys pressed at
  // the same moment.
  r.keys = {{70000, 0x0D, 0x1C}, {110000, 'A', 0x1E}, {110000, 'B', 0x30}};
  // Three seconds at the PC timer's 1,193,182 ticks a second, matching the three entries of
  // seconds.
  r.endTime = 3 * 1193182;
  r.seconds = {1, 2, 3};
  seed("replay_file", "short-run", formats::encodeReplay(r));
}

// Every message of online play, as the server and the games send them.
void onlineMessageSeeds() {
  using namespace online;
  MatchStart start{"1.0.0", 1000, {}};
  start.files = {{"chmlist", formats::ReplayFileKind::stored, 0, Bytes(256, 0)},
                 {"fmark", formats::ReplayFileKind::missing, 0, {}},
                 {"PICS.VCT", formats::ReplayFileKind::hashed, 12345, {}}};
  start.files[0].hash = formats::fileHash(start.files[0].contents);
  // The keys lie in order and none is later than the frame 400 they run through; two share frame
  // 200. The history and relay messages below carry the same keys.
  const Keys keys{3, 400, {{200, 'a', 0x1E}, {200, 'b', 0x30}, {390, 13, 0x1C}}};
  // Each name becomes the seed's file name, so it must be unique. The join carries the hash of the
  // same start that create and welcome hold, which therefore has to be complete by now.
  const std::vector<std::pair<std::string, Message>> messages = {
      {"create", Create{protocolVersion, start}},
      {"join", Join{protocolVersion, "1.0.0", dataSetHash(start)}},
      {"keys", keys},
      {"hashes", Hashes{4, {1, 2, 0xFFFF}}},
      {"pong", Pong{7}},
      {"done", Done{}},
      {"created", Created{"2ABCDEFGHJ", "2KMNPQRSTU", "2VWXYZ2345"}},
      {"welcome", Welcome{Role::guest, start, true, 9, 4}},
      {"go", Go{8, 2}},
      {"history", History{1, keys}},
      {"relay", Relay{0, keys}},
      {"ping", Ping{7}},
      {"peer", Peer{1, PeerState::lost, 120}},
      {"desync", Desync{12}},
      {"refused", Refused{"there is no room of this code"}},
      {"ended", Ended{"the match is over"}},
  };
  for (const auto& [name, message] : messages) seed("online_message", name, encode(message));
}

// Scripts of a room's life (room_script.h): created, joined, begun, played, left and come back.
void roomTableSeeds() {
  using fuzz::RoomMessage;
  using fuzz::RoomStep;
  using fuzz::roomStep;
  // Builds the step byte, the kind and the bytes the kind is made from; connection 2's join is
  // 0x11, 0x01. Steps are joined without separators, so `made` must hold exactly as many bytes as
  // the harness reads for that kind, or every later step is misread. Create and join read none.
  const auto message = [](int connection, RoomMessage kind, Bytes made = {}) {
    Bytes out = {roomStep(RoomStep::message, connection), std::uint8_t(kind)};
    out.insert(out.end(), made.begin(), made.end());
    return out;
  };
  // The harness takes target % 4 as the kind of code (0 new, 1 host's, 2 guest's, 3 watch) and
  // target / 4 as the room, so the targets below 4 used here mean the first room created.
  const auto open = [](int connection, std::uint8_t target) {
    return Bytes{roomStep(RoomStep::open, connection), target};
  };
  // A wait concerns no connection, so the 1 only fills the field.
  const auto wait = [](std::uint8_t fortyMs) {
    return Bytes{roomStep(RoomStep::wait, 1), fortyMs};
  };
  // Host 1 creates; guest 2 joins on the guest's code; the pings (one a tick) go unanswered,
  // so Go comes after the wait for them.
  std::vector<Bytes> steps = {open(1, 0), message(1, RoomMessage::create), open(2, 2),
                              message(2, RoomMessage::join)};
  for (int ping = 0; ping < 5; ++ping) steps.push_back(wait(1));
  // One tick that jumps 60 * 40 = 2400 ms, after five of 40 ms.
  steps.push_back(wait(60));
  // The frame is high * 16 + low: {0, 20} gives 20, and {8, 0} gives 128. Host 1's single key
  // lands one frame before the end, at 19. In the hashes, 0 is the first field and 2 the number of
  // values; both players send the same values, so they agree.
  const std::vector<Bytes> play = {
      // seq, through (high, low), key count, then the keys' bytes
      message(1, RoomMessage::keys, {1, 0, 20, 1, 'a', 0x1E}),
      message(2, RoomMessage::keys, {1, 0, 30, 0}),
      message(1, RoomMessage::keys, {2, 8, 0, 0}),
      message(2, RoomMessage::keys, {2, 8, 0, 0}),
      message(1, RoomMessage::hashes, {0, 2, 1, 2}),
      message(2, RoomMessage::hashes, {0, 2, 1, 2}),
  };
  steps.insert(steps.end(), play.begin(), play.end());
  Bytes begun;
  for (const Bytes& step : steps) begun.insert(begun.end(), step.begin(), step.end());
  seed("room_table", "begun", begun);

  // Then a watcher, the host lost and back, and Done from both.
  Bytes whole = begun;
  // The host returns as connection 4 on the host's code (target 1), since connection 1 is closed,
  // after 50 * 40 = 2000 ms away. Its keys go on with sequence number 3 and frame 9 * 16 = 144.
  for (const Bytes& step :
       {open(3, 3), message(3, RoomMessage::join), Bytes{roomStep(RoomStep::close, 1)}, wait(50),
        open(4, 1), message(4, RoomMessage::join), message(4, RoomMessage::keys, {3, 9, 0, 0}),
        message(4, RoomMessage::done), message(2, RoomMessage::done)})
    whole.insert(whole.end(), step.begin(), step.end());
  seed("room_table", "come-back-and-done", whole);
  // A watcher's flood of pongs, as raw bytes.
  Bytes flood = begun;
  for (const Bytes& step : {open(5, 3), message(5, RoomMessage::join)})
    flood.insert(flood.end(), step.begin(), step.end());
  for (int i = 0; i < 400; ++i) {
    // The first 5 is the length and the next five bytes are the message itself, which reaches the
    // table without passing through encode.
    const Bytes step = {roomStep(RoomStep::bytes, 5), 5, 5, 0, 0, 0, 0};
    flood.insert(flood.end(), step.begin(), step.end());
  }
  seed("room_table", "flood", flood);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: fuzz-seed-corpus DATA REPRODUCERS OUT SOURCE\n");
    return 2;
  }
  try {
    dataDir = argv[1];
    outDir = argv[3];
    sourceDir = argv[4];
    // Clears out seeds that are no longer made. OUT is deleted with everything in it, so it must
    // be a folder kept for the corpus alone.
    fs::remove_all(outDir);
    const Bytes speedKeys = readData(formats::speedKeyFileName);
    const Bytes roundKeys = readData(formats::roundKeyFileName);
    const Bytes pictures = readData(formats::pictureFileName);
    seed("pcx", "logo.pcx", readData("logo.pcx"));
    seed("pcx", "skpats", readData("skpats"));
    pictureSeeds(pictures);
    keySeeds(speedKeys, roundKeys, pictures);
    loadingSeeds(speedKeys, roundKeys, pictures);
    markSeeds();
    championSeeds();
    fontSeeds();
    replaySeeds();
    onlineMessageSeeds();
    roomTableSeeds();
    drawingSeeds();
    packSeeds();
    reproducerSeeds(argv[2]);
  } catch (const std::exception& e) {
    // Seeds written before the failure stay in OUT, so only exit code 0 means a complete corpus.
    std::fprintf(stderr, "fuzz-seed-corpus: %s\n", e.what());
    return 1;
  }
  return 0;
}
