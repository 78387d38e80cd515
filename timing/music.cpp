/*
 * Plays byte-code songs on the PC speaker, one step per musicTick. playSong loads a song into the
 * voice named by its first byte; on each tick stepVoice counts down a playing voice's current
 * event, and when it runs out fetch and execute run instructions up to the next one. driveSpeaker
 * then sounds a single voice. The state is shared through musicState: while soundLock is 0
 * musicTick does nothing, so playSong and silenceSound hold it at 0 while they change voices.
 */
#include "timing/music.h"

#include "platform/machine.h"
#include "timing/song_table.h"

namespace {

// A fetch that runs this many instructions without reaching an event is stuck in a loop of
// non-events; the voice is ended rather than hanging the tick handler.
constexpr int maxInstructionsPerFetch = 1024;

// Clears just the timer gate and speaker data bits; the rest of port 0x61 serves other hardware
// and is written back as read.
void speakerOff() {
  auto& pc = platform::machine();
  pc.outPort(0x61, pc.inPort(0x61) & ~3);
}

void clearVoice(Voice& voice) {
  voice = Voice{};
  voice.state = voicePlaying;
}

void endVoice(Voice& voice) {
  voice = Voice{};
  voice.state = voiceIdle;
}

// The note's divisor, or -1 when its table index falls outside the table.
int noteDivisor(const Voice& voice, std::uint8_t noteByte) {
  const int index = (noteByte >> 4) + voice.transpose / 2;
  if (index >= 24) return -1;
  const int octave = noteByte & 0x0F;
  std::uint16_t divisor = noteDivisors[index];
  // Octave 7 is the table value itself; octave 5 shifts left by 2, giving four times the divisor
  // and a tone two octaves lower.
  if (octave < 7)
    divisor = std::uint16_t(divisor << (7 - octave));
  else
    divisor = std::uint16_t(divisor >> (octave - 7));
  return std::uint16_t(divisor + voice.detune);
}

// Must agree with the operands execute reads: fetch uses the count for its bounds check and to
// find the next instruction. An unknown code gives -1, which ends the voice.
int operandCount(std::uint8_t code) {
  if (code >= 0x30 && code <= 0x3F) return 1;
  switch (code) {
    case op::noteTableLength:
    case op::note:
    case op::loopBack:
    case op::jump:
      return 2;
    case op::rawDivisor:
    case op::slide:
      return 3;
    case op::hold:
    case op::holdTableLength:
    case op::rest:
    case op::detune:
    case op::transpose:
    case op::loopSet:
      return 1;
    case op::gapOn:
    case op::gapOff:
      return 0;
    default:
      return -1;
  }
}

enum class Outcome { event, next, end };

// Executes one instruction whose operands are `a`; `at` is already past them and may be moved.
Outcome execute(Voice& voice, std::uint8_t code, const std::uint8_t* a, std::size_t& at) {
  const auto setNote = [&](std::uint8_t noteByte) {
    const int divisor = noteDivisor(voice, noteByte);
    if (divisor >= 0) voice.divisor = std::uint16_t(divisor);
    return divisor >= 0;
  };
  if (code >= 0x30 && code <= 0x3F) {
    if ((code & 0x0F) >= 15 || !setNote(a[0])) return Outcome::end;
    voice.ticksLeft = durationTicks[code & 0x0F];
    return Outcome::event;
  }
  switch (code) {
    case op::noteTableLength:
      if (a[1] >= 15 || !setNote(a[0])) return Outcome::end;
      voice.ticksLeft = durationTicks[a[1]];
      return Outcome::event;
    case op::rawDivisor:
      // High byte first, unlike the loopBack and jump targets, and used without transpose or
      // detune.
      voice.divisor = std::uint16_t(a[0] << 8 | a[1]);
      voice.ticksLeft = a[2];
      return Outcome::event;
    case op::note:
      if (!setNote(a[0])) return Outcome::end;
      voice.ticksLeft = a[1];
      return Outcome::event;
    case op::hold:
      // The divisor stays as it is, so a hold after a rest sounds again: fetch has already cleared
      // the rest flag.
      voice.ticksLeft = a[0];
      return Outcome::event;
    case op::holdTableLength:
      if (a[0] >= 15) return Outcome::end;
      voice.ticksLeft = durationTicks[a[0]];
      return Outcome::event;
    case op::rest:
      voice.ticksLeft = a[0];
      voice.rest = 1;
      return Outcome::event;
    case op::gapOn:
      voice.gapMode = 1;
      return Outcome::next;
    case op::gapOff:
      voice.gapMode = 0;
      return Outcome::next;
    case op::slide:
      voice.slideRate = a[0];
      // Adding the complement subtracts: an operand of 5 becomes 0xFFFA, which lowers the divisor
      // by 6 and so raises the pitch.
      voice.slideStep = std::uint16_t(~(a[2] << 8 | a[1]));
      return Outcome::next;
    case op::detune:
      voice.detune = std::uint8_t(255 - a[0]);
      return Outcome::next;
    case op::transpose:
      voice.transpose = std::uint8_t(2 * a[0]);
      return Outcome::next;
    case op::loopSet:
      voice.loopCount = a[0];
      return Outcome::next;
    case op::loopBack:
      // After loopSet 3 the body runs three times: the count drops to 2 and 1, jumping back, then
      // to 0 and on. A voice has one counter, so loops cannot nest.
      if (--voice.loopCount != 0) at = std::size_t(a[0] | a[1] << 8);
      return Outcome::next;
    case op::jump:
      at = std::size_t(a[0] | a[1] << 8);
      return Outcome::next;
    default:
      return Outcome::end;
  }
}

// Runs the voice's instructions up to and including the next event. Byte-code that would read
// past its song, or name a note or duration outside the tables, ends the voice.
void fetch(Voice& voice) {
  const std::span<const std::uint8_t> song = songTable[voice.song];
  voice.rest = 0;
  std::size_t at = voice.position;
  for (int steps = 0; steps < maxInstructionsPerFetch; ++steps) {
    if (at >= song.size()) break;
    const std::uint8_t code = song[at];
    const int operands = operandCount(code);
    if (operands < 0 || at + operands >= song.size()) break;
    const std::uint8_t* a = &song[at + 1];
    at += 1 + operands;
    const Outcome outcome = execute(voice, code, a, at);
    if (outcome == Outcome::end) break;
    if (outcome == Outcome::event) {
      voice.position = std::uint16_t(at);
      return;
    }
  }
  endVoice(voice);
}

void stepVoice(Voice& voice) {
  if (voice.slideRate != 0) {
    // A borrow skips the step, so a higher rate slides more slowly: at 64 the step is applied on
    // three ticks out of four.
    const bool borrow = voice.slideAccumulator < voice.slideRate;
    voice.slideAccumulator = std::uint8_t(voice.slideAccumulator - voice.slideRate);
    if (!borrow) voice.divisor = std::uint16_t(voice.divisor + voice.slideStep);
  }
  if (--voice.ticksLeft != 0) return;
  // The first expiry makes the phase 1 and starts the gap; the next makes it 2 and goes on to
  // fetch.
  if (voice.gapMode == 1 && ++voice.gapPhase == 1) {
    // The gap is one tick of the lowest tone, not silence.
    voice.ticksLeft = 1;
    voice.divisor = 0xFFFF;
    return;
  }
  voice.gapPhase = 0;
  fetch(voice);
}

void driveSpeaker() {
  const Voice* owner = nullptr;
  // The highest-numbered playing voice wins. The others still advance in musicTick, so a covered
  // tune is heard further on, not where it was interrupted.
  for (int v = voiceCount - 1; v >= 0 && !owner; --v)
    if (musicState.voices[v].state == voicePlaying) owner = &musicState.voices[v];
  if (!owner || owner->rest == 1) {
    speakerOff();
    return;
  }
  auto& pc = platform::machine();
  // Low byte, then high byte, as the 0xB6 written in playSong sets up the timer.
  pc.outPort(0x42, owner->divisor & 0xFF);
  pc.outPort(0x42, owner->divisor >> 8);
  pc.outPort(0x61, pc.inPort(0x61) | 3);
}

}  // namespace

void playSong(Song which) {
  const int song = int(which);
  // The table has 13 songs; any other number is ignored rather than read past it.
  if (song < 0 || song >= songCount) return;
  const std::span<const std::uint8_t> bytes = songTable[song];
  if (bytes.empty() || bytes[0] >= voiceCount) return;
  musicState.soundLock = 0;
  Voice& voice = musicState.voices[bytes[0]];
  clearVoice(voice);
  voice.song = std::uint8_t(song);
  // Position 1 skips the voice number, and one tick left makes the next musicTick fetch the first
  // event at once.
  voice.position = 1;
  voice.ticksLeft = 1;
  musicState.soundLock = 1;
  platform::machine().outPort(0x43, 0xB6);
  speakerOff();
}

void silenceSound() {
  musicState.soundLock = 0;
  speakerOff();
  for (Voice& voice : musicState.voices) endVoice(voice);
  musicState.soundLock = 1;
}

void musicTick() {
  if (musicState.soundOff == 1 || musicState.soundLock == 0) return;
  for (Voice& voice : musicState.voices)
    if (voice.state == voicePlaying) stepVoice(voice);
  driveSpeaker();
}
