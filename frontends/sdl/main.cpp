// scribblot: the game in a window. `scribblot --help` lists the options.
//
// The game reads its data set from one folder and keeps the player's files (the champion list
// and the mark files) in another; the window's own settings stick in the settings file.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/packs/pack_preparation.h"
#include "frontends/replay/replay_playback.h"
#include "frontends/replay/replay_recorder.h"
#include "frontends/sdl/online_window.h"
#include "frontends/sdl/sdl_host.h"
#include "frontends/sdl/video_start.h"
#include "frontends/shared/command_line.h"
#include "frontends/shared/game_files.h"
#include "frontends/shared/settings.h"
#include "hosting/program_run.h"
#include "platform/machine.h"
#include "program/contestant_names.h"
#include "program/main_routine.h"

namespace {

// The BIOS time-of-day count as a PC started now would hold it: ticks of 65,536 timer cycles
// since midnight. The game takes its chances from it.
std::uint32_t biosTicksNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  const std::uint64_t seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return std::uint32_t(seconds * platform::pitClockHz / 65'536);
}

// Builds the pack on a thread of its own while the window goes on answering: closing it, Ctrl-C
// or SIGTERM (which SDL turns into the same event) ends the program at once, whatever the build
// is doing. Nothing is lost: a pack's folder is replaced whole or not at all, and what the build
// had begun is cleared at the next start.
std::optional<std::filesystem::path> preparePackAnswering(const std::filesystem::path& pack,
                                                          const std::filesystem::path& data,
                                                          const std::filesystem::path& state,
                                                          std::ostream& errors) {
  auto build =
      std::async(std::launch::async, [&] { return packs::preparePack(pack, data, state, errors); });
  while (build.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 20) && event.type == SDL_QUIT) std::_Exit(0);
  }
  return build.get();
}

// Plays the game in the window, first telling the player what the notices say; the run is kept
// as a replay in the player's state folder when the folder is this game's.
int playRecorded(sdl_frontend::SdlHost& host, frontend::GameFiles& files,
                 const std::filesystem::path& stateFolder,
                 const std::vector<frontend::Notice>& notices) {
  const std::uint32_t startTicks = biosTicksNow();
  replays::ReplayRecorder recorder(host, files.storage(), startTicks);
  platform::Machine machine(recorder.host(), recorder.storage(), startTicks);
  for (const auto& notice : files.notices()) machine.addStartNotice(notice);
  for (const auto& notice : notices) machine.addStartNotice(notice);
  host.attach(machine);
  recorder.attach(machine);
  int status = 0;
  try {
    status = platform::runProgram(machine, gameMain);
  } catch (const sdl_frontend::WindowClosed&) {
  }
  // A replay holds no message of ours: its playback would take the key that dismissed one for
  // the game's.
  std::string why;
  if (!files.saving()) return status;
  if (!files.notices().empty() || !notices.empty())
    std::cerr << "scribblot: the replay is not kept: the run began with a message that a replay "
                 "cannot show\n";
  else if (!replays::keepReplay(recorder.replay(machine), stateFolder,
                                std::chrono::system_clock::now(), contestantNames(), why))
    std::cerr << "scribblot: the replay is not kept: " << why << "\n";
  return status;
}

// Shows a replay at the game's pace, with its sound: Space pauses and goes on, Tab runs it at
// eight times the pace and back, Esc ends it. Nothing is written. Played to its end, it is held
// to the recording (not when a screenshot ends it first).
int watchReplay(sdl_frontend::SdlHost& host, platform::Storage& files,
                const formats::Replay& replay, bool toItsEnd) {
  replays::PlaybackStorage playback(files, replay.files);
  if (const std::string problem = replays::checkDataSet(playback); !problem.empty()) {
    std::cerr << "scribblot: the replay is " << problem << "\n";
    return replays::unplayableStatus;
  }
  replays::StampedKeysHost keys(host);
  platform::Machine machine(keys, playback, replay.startTicks);
  host.attach(machine);
  keys.attach(machine);
  // The end of the replay ends the program, as the program's own end would have.
  keys.play(replay.keys, replay.endTime, [] { platform::machine().dosExit(0); });
  host.divertKeys([&](platform::PcKey key) { keys.watcherKey(key); });
  int status = 0;
  try {
    platform::runProgram(machine, gameMain);
  } catch (const sdl_frontend::WindowClosed&) {
    return 0;
  }
  if (!toItsEnd || keys.stopped()) return 0;  // a screenshot or the watcher ended it
  if (const std::string difference = replays::comparePlayback(replay, keys, machine);
      !difference.empty()) {
    std::cerr << "scribblot: " << difference << "\n";
    status = replays::differsStatus;
  }
  return status;
}

// Runs the game in a window until it ends; the window's state at the end goes into kept.
// notices: what the player is to be told on the first screen besides what the files say.
int play(const frontend::GameFolders& folders, const std::optional<std::filesystem::path>& pack,
         const sdl_frontend::WindowStart& start,
         const std::optional<frontend::ScreenshotRequest>& screenshot,
         const std::optional<formats::Replay>& replay,
         const std::optional<online_socket::OnlineRequest>& online,
         const std::vector<frontend::Notice>& notices, frontend::Settings& kept) {
  if (const auto problem = sdl_frontend::startVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
    sdl_frontend::showStartFailure("scribblot", *problem);
    return frontend::cannotStart;
  }
  // Without a sound device the game plays on, silent (the window says so on standard error).
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  int status = 0;
  {
    sdl_frontend::SdlHost host;
    if (!host.open(start)) {
      SDL_Quit();
      return frontend::cannotStart;
    }
    if (screenshot) host.requestScreenshot(*screenshot);
    frontend::GameFiles files(folders, pack, "scribblot", std::cerr, preparePackAnswering);
    if (!files.saving())
      host.setTitle("SCRIBBLOT! (already running in another window: not saving)");
    if (online)
      status = sdl_frontend::playOnline(host, files, folders, *online, biosTicksNow());
    else if (replay)
      status = watchReplay(host, files.storage(), *replay, !screenshot);
    else
      status = playRecorded(host, files, folders.state, notices);
    if (start.fullscreen != host.fullscreen()) kept.fullscreen = host.fullscreen();
    if (host.windowPlace()) kept.window = host.windowPlace();
  }
  SDL_Quit();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const frontend::ParsedCommandLine parsed = frontend::parseCommandLine(args);
  if (!parsed.line) {
    std::cerr << "scribblot: " << parsed.error << "\n" << frontend::usageLine() << "\n";
    return frontend::badCommandLine;
  }
  const frontend::CommandLine& line = *parsed.line;
  std::optional<online_socket::OnlineRequest> online;
  std::string fault =
      online_socket::readOnlineRequest(line.host, line.join, line.watch, line.server, online);
  if (fault.empty() && online && (line.replay || line.pack))
    fault = "online play goes with neither --replay nor --pack";
  if (!fault.empty() && line.action == frontend::CommandLine::Action::run) {
    std::cerr << "scribblot: " << fault << "\n" << frontend::usageLine() << "\n";
    return frontend::badCommandLine;
  }
  if (line.action == frontend::CommandLine::Action::help) {
    std::cout << frontend::helpText();
    return 0;
  }
  if (line.action == frontend::CommandLine::Action::version) {
    std::cout << "scribblot " SCRIBBLOT_VERSION "\n";
    return 0;
  }

  const auto environment = frontend::Environment::ofProcess();
  const frontend::GameFolders folders = frontend::chooseFolders(
      line.dataFolder, line.stateFolder, frontend::executableFolder(), environment);
  if (const auto problem = frontend::folderProblem(folders)) {
    sdl_frontend::showStartFailure("scribblot", *problem);
    return frontend::cannotStart;
  }

  const std::filesystem::path settingsFile = frontend::settingsFile(environment);
  const frontend::ReadSettings read = frontend::loadSettings(settingsFile);
  std::vector<frontend::Notice> notices;
  if (!read.damage.empty()) {
    std::cerr << "scribblot: ignoring the settings file " << settingsFile << " (" << read.damage
              << "); it is left as it is until it is mended or removed\n";
    notices.push_back(frontend::noticeOf("the settings file is not used:", read.damage));
  }
  const frontend::Settings& settings = read.settings;
  // An option on the command line is for this run only: what is kept changes only where the
  // player changed it in the window.
  sdl_frontend::WindowStart start;
  start.fullscreen = line.fullscreen.value_or(settings.fullscreen);
  start.place = settings.window;
  start.volumePercent =
      line.mute.value_or(settings.mute) ? 0 : line.volumePercent.value_or(settings.volumePercent);

  frontend::Settings kept = settings;
  std::optional<formats::Replay> replay;
  if (line.replay) {
    std::string why;
    replay = replays::readReplay(*line.replay, why);
    if (!replay) {
      std::cerr << "scribblot: " << why << "\n";
      return replays::unplayableStatus;
    }
  }
  const int status =
      play(folders, line.pack, start, line.screenshot, replay, online, notices, kept);
  std::error_code ec;
  if (read.damage.empty() && (kept != settings || !std::filesystem::exists(settingsFile, ec))) {
    std::string error;
    if (!frontend::saveSettings(settingsFile, kept, error))
      std::cerr << "scribblot: the settings are not kept: " << error << "\n";
  }
  return status;
}
