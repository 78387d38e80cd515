// Writes what the timer and music code produce, for people to look at and listen to:
//   timing_preview OUTDIR
// gives OUTDIR/clock.png (the clock 5 seconds after it started at 20) and songN.wav for the
// songs the game plays (two passes of the looping tunes 11 and 12).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/bitmap.h"
#include "formats/png.h"
#include "frontends/headless/wav_file.h"
#include "platform/machine.h"
#include "platform/speaker_synth.h"
#include "platform/virtual_host.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

// The speaker's changes from start to end, as the game's own synthesiser renders them.
bool writeSongWav(const std::filesystem::path& path,
                  const std::vector<platform::SpeakerChange>& log, platform::MachineTime start,
                  platform::MachineTime end) {
  platform::SpeakerSynth synth;
  const auto count = std::size_t(double(end - start) / synth.cyclesPerSample());
  std::vector<float> rendered(count);
  std::size_t pushed = 0, done = 0;
  while (done < count) {
    const std::size_t n = std::min<std::size_t>(1024, count - done);
    const double blockStart = double(start) + double(done) * synth.cyclesPerSample();
    const double blockEnd = blockStart + double(n) * synth.cyclesPerSample();
    while (pushed < log.size() && double(log[pushed].time) < blockEnd && synth.push(log[pushed]))
      ++pushed;
    synth.render(rendered.data() + done, int(n), blockStart);
    done += n;
  }
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = std::int16_t(std::lround(std::clamp(rendered[i], -1.0f, 1.0f) * 32767));
  return headless::writeWav(path, synth.sampleRate(), samples);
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
    ok = writeSongWav(dir / name, host.speakerLog, start, host.now()) && ok;
  }
  stopTimerServices();
  return ok ? 0 : 1;
}
