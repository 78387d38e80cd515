// Writes what the timer and music code produce, for people to look at and listen to:
//   timing_preview OUTDIR
// gives OUTDIR/clock.png (the clock 5 seconds after it started at 20) and songN.wav for the
// songs the game plays (two passes of the looping tunes 11 and 12).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "formats/bitmap.h"
#include "formats/png.h"
#include "platform/machine.h"
#include "platform/virtual_host.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

constexpr int sampleRate = 22050;

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
}

// A plain square wave of the speaker's changes, softened by a one-pole low-pass filter.
bool writeWav(const std::filesystem::path& path, const std::vector<platform::SpeakerChange>& log,
              platform::MachineTime start, platform::MachineTime end) {
  std::vector<std::int16_t> samples;
  std::size_t next = 0;
  platform::SpeakerChange now{};
  double phase = 0, filtered = 0;
  const auto sampleCount = std::size_t((end - start) * sampleRate / platform::pitClockHz);
  for (std::size_t i = 0; i < sampleCount; ++i) {
    const platform::MachineTime t = start + i * platform::pitClockHz / sampleRate;
    while (next < log.size() && log[next].time <= t) now = log[next++];
    double level = 0;
    if (now.sounding) {
      phase += double(platform::pitClockHz) / now.divisor / sampleRate;
      phase -= std::floor(phase);
      level = phase < 0.5 ? 1 : -1;
    }
    filtered += 0.35 * (level - filtered);
    samples.push_back(std::int16_t(filtered * 8000));
  }
  std::ofstream out(path, std::ios::binary);
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  putLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2);  // PCM
  putLittleEndian(out, 1, 2);  // mono
  putLittleEndian(out, sampleRate, 4);
  putLittleEndian(out, sampleRate * 2, 4);
  putLittleEndian(out, 2, 2);
  putLittleEndian(out, 16, 2);
  out.write("data", 4);
  putLittleEndian(out, dataBytes, 4);
  for (std::int16_t s : samples) putLittleEndian(out, std::uint16_t(s), 2);
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: timing_preview OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  platform::VirtualHost host;
  platform::Machine pc(host, ".");
  platform::installMachine(&pc);
  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  startTimerServices();

  startClock(20, 0);
  waitTicks(5 * 60 + 30);
  const formats::Bitmap screen = formats::fromScreenImage(pc.video());
  bool ok = formats::writeBitmapPng(dir / "clock.png", screen, 5, 6);
  timerState.clockPaused = 1;

  struct Render {
    int song;
    int ticks;
  };
  for (const Render& r : {Render{11, 2 * 1656}, Render{12, 2 * 816}, Render{0, 30}, Render{2, 10},
                          Render{3, 20}, Render{4, 60}, Render{7, 30}, Render{10, 60}}) {
    silenceSound();
    host.speakerLog.clear();
    const platform::MachineTime start = host.now();
    playSong(r.song);
    waitTicks(std::uint16_t(r.ticks));
    const auto name = "song" + std::to_string(r.song) + ".wav";
    ok = writeWav(dir / name, host.speakerLog, start, host.now()) && ok;
  }
  stopTimerServices();
  return ok ? 0 : 1;
}
