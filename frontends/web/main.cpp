// scribblot.js: the game in a page. The page (page/page.js) sets up Module.page, mounts the
// state folder and starts the program; the game then runs until the quit box, and the page
// says that it has ended. A page opened to watch a replay plays it instead, and one opened for
// an online room plays the match there (online_run.h).
#include <emscripten.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/replay/replay_playback.h"
#include "frontends/replay/replay_recorder.h"
#include "frontends/shared/start_notices.h"
#include "frontends/web/browser_storage.h"
#include "frontends/web/online_run.h"
#include "frontends/web/page.h"
#include "frontends/web/web_host.h"
#include "hosting/program_run.h"
#include "hosting/unsaved_storage.h"
#include "platform/machine.h"
#include "program/contestant_names.h"
#include "program/main_routine.h"

namespace {

web_frontend::WebHost host;

// The page writes a key event's KeyboardEvent.key and .code here, each a string of at most
// 31 bytes, before it calls webKey.
char keyText[2][32];

// The BIOS time-of-day count of a PC switched on now, as in the window: ticks of 65,536 timer
// cycles since midnight. The game takes its chances from it.
std::uint32_t biosTicksNow() {
  return std::uint32_t(web_frontend::page::secondsSinceMidnight() * platform::pitClockHz / 65'536);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* webKeyBuffer() {
  return keyText[0];
}

// 1 when the game takes the key, 0 when the browser should have it.
EMSCRIPTEN_KEEPALIVE int webKey() {
  return host.keyPressed(std::string_view(keyText[0]), std::string_view(keyText[1])) ? 1 : 0;
}

}  // extern "C"

namespace {

// Plays the game; the run is kept as a replay in the state folder, as in the window. A tab that
// saves nothing (its run begins with a message a replay cannot show) keeps none.
int play(web_frontend::BrowserStorage& storage) {
  // Another tab keeps the files: this one plays on them and saves nothing.
  std::optional<platform::UnsavedStorage> unsaved;
  if (!web_frontend::page::saveFolderHeld()) unsaved.emplace(storage);
  const std::uint32_t startTicks = biosTicksNow();
  replays::ReplayRecorder recorder(
      host, unsaved ? static_cast<platform::Storage&>(*unsaved) : storage, startTicks);
  platform::Machine machine(recorder.host(), recorder.storage(), startTicks);
  if (unsaved) machine.addStartNotice(frontend::alreadyRunningNotice("tab"));
  host.attach(machine);
  recorder.attach(machine);
  const int status = platform::runProgram(machine, gameMain);
  host.finish();
  const auto& seconds = recorder.host().seconds();
  web_frontend::page::runSeconds(seconds.data(), int(seconds.size()));
  std::string why;
  if (!unsaved &&
      (!replays::keepReplay(recorder.replay(machine), web_frontend::BrowserStorage::stateFolder,
                            std::chrono::system_clock::now(), contestantNames(), why) ||
       !web_frontend::page::persist()))
    web_frontend::page::diagnostic(("the replay is not kept: " + why).c_str());
  return status;
}

// Shows a replay the player chose, at the game's pace with its sound: Space pauses and goes on,
// Tab runs it at eight times the pace and back, Esc ends it. Nothing is written; the status
// says whether it played as recorded.
int watch(web_frontend::BrowserStorage& storage, const char* file) {
  std::string why;
  const auto replay = replays::readReplay(file, why);
  if (!replay) {
    web_frontend::page::diagnostic(why.c_str());
    return replays::unplayableStatus;
  }
  replays::PlaybackStorage playback(storage, replay->files);
  if (const std::string problem = replays::checkDataSet(playback); !problem.empty()) {
    web_frontend::page::diagnostic(("the replay is " + problem).c_str());
    return replays::unplayableStatus;
  }
  replays::StampedKeysHost keys(host);
  platform::Machine machine(keys, playback, replay->startTicks);
  host.attach(machine);
  keys.attach(machine);
  // The end of the replay ends the program, as the program's own end would have.
  keys.play(replay->keys, replay->endTime, [] { platform::machine().dosExit(0); });
  host.divertKeys([&](platform::PcKey key) { keys.watcherKey(key); });
  platform::runProgram(machine, gameMain);
  host.finish();
  if (keys.stopped()) return 0;  // the player ended it
  if (const std::string difference = replays::comparePlayback(*replay, keys, machine);
      !difference.empty()) {
    web_frontend::page::diagnostic(difference.c_str());
    return replays::differsStatus;
  }
  return 0;
}

}  // namespace

int main() {
  int status = 0;
  {
    web_frontend::BrowserStorage storage;
    host.start();
    if (const char* replay = web_frontend::page::replayToWatch())
      status = watch(storage, replay);
    else if (const auto room = web_frontend::requestedRoom())
      status = web_frontend::playOnline(*room, storage, host, biosTicksNow());
    else
      status = play(storage);
  }
  web_frontend::page::programEnded(status);
  return status;
}
