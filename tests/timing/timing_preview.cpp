// Writes what the timer and music code produce, for people to look at and listen to:
//   timing-preview OUTDIR
// gives OUTDIR/clock.png (the clock 5 seconds after it started at 20) and songN.wav for the
// songs the game plays (two passes of the looping tunes 11 and 12).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/bitmap.h"
#include "formats/png.h"
#include "frontends/headless/wav_file.h"
#include "hosting/memory_storage.h"
#include "hosting/speaker_synth.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"
#include "timing/music.h"
#include "timing/timer.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: timing-preview OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  platform::VirtualHost host;
  platform::MemoryStorage files;
  platform::Machine pc(host, files);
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
    playSong(Song(r.song));
    waitTicks(std::uint16_t(r.ticks));
    const auto name = "song" + std::to_string(r.song) + ".wav";
    const auto samples = platform::renderSpeakerLog(host.speakerLog, start, host.now());
    ok = headless::writeWav(dir / name, platform::SpeakerSynth::defaultSampleRate, samples) && ok;
  }
  stopTimerServices();
  return ok ? 0 : 1;
}
