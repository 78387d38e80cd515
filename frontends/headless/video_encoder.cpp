/*
 * Feeds raw RGB frames through a pipe to an ffmpeg child process, which reads the sound from its
 * file by itself. start() builds the command line, spawns the child and hands its pid and the
 * pipe's write end to the new object, which owns both from then on. frame() brings a display to
 * one fixed size and writes it whole, blocking while the pipe is full. finish() closes the pipe,
 * which tells ffmpeg that the frames are over, and judges the exit status; the destructor cleans
 * up after a run that never got that far.
 */
#include "frontends/headless/video_encoder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace headless {

namespace {

constexpr int frameWidth = platform::DisplayFrame::maxWidth;  // text mode's; graphics doubled
constexpr int frameHeight = platform::DisplayFrame::height;

// write() may take only part of the bytes, so the rest is offered again until none is left. An
// interrupted call is repeated; any other failure, such as EPIPE once ffmpeg has gone, gives
// false.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    count -= std::size_t(n);
  }
  return true;
}

}  // namespace

std::unique_ptr<VideoEncoder> VideoEncoder::start(const std::filesystem::path& out,
                                                  const std::filesystem::path& audio,
                                                  std::string& why) {
  const bool webm = out.extension() == ".webm";
  // The names go to ffmpeg as "file:" URLs, so that a name starting with "-" or holding a
  // protocol is only ever a file; no shell is involved.
  const std::string input = "file:" + audio.string(), output = "file:" + out.string();
  const std::string size = std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
  const std::string rate = std::to_string(videoFramesPerSecond);
  // ffmpeg applies options to the next file named, so the order matters: the raw format, size and
  // rate describe pipe:0, which has no header to tell them, and what follows the second -i is for
  // the output. Without -y ffmpeg would not overwrite an existing file.
  std::vector<std::string> args = {"ffmpeg",
                                   "-hide_banner",
                                   "-loglevel",
                                   "error",
                                   "-y",
                                   "-f",
                                   "rawvideo",
                                   "-pixel_format",
                                   "rgb24",
                                   "-video_size",
                                   size,
                                   "-framerate",
                                   rate,
                                   "-i",
                                   "pipe:0",
                                   "-i",
                                   input,
                                   "-vf",
                                   "scale=960:720:flags=neighbor",
                                   "-pix_fmt",
                                   "yuv420p"};
  const std::vector<std::string> codecs =
      webm ? std::vector<std::string>{"-c:v", "libvpx-vp9", "-deadline", "realtime", "-cpu-used",
                                      "8",    "-b:v",       "1M",        "-c:a",     "libopus"}
           : std::vector<std::string>{"-c:v", "libx264", "-preset",   "veryfast",
                                      "-crf", "18",      "-c:a",      "aac",
                                      "-b:a", "128k",    "-movflags", "+faststart"};
  args.insert(args.end(), codecs.begin(), codecs.end());
  args.push_back(output);
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not change from here until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    why = std::string("cannot make a pipe for ffmpeg: ") + std::strerror(errno);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 stays open across exec, while both original ends close. Had ffmpeg
  // inherited the write end, it would never see the end of its input.
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (error != 0) {
    ::close(fds[1]);
    why = error == ENOENT ? "--video needs ffmpeg, which is not on the PATH (Debian's package "
                            "ffmpeg has it)"
                          : std::string("cannot start ffmpeg: ") + std::strerror(error);
    return nullptr;
  }
  // A stopped ffmpeg must end the export with a message, not the driver with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  return std::unique_ptr<VideoEncoder>(new VideoEncoder(pid, fds[1]));
}

VideoEncoder::~VideoEncoder() {
  // Closing comes before waiting, or ffmpeg would wait for frames while this waits for ffmpeg.
  // After finish() both fields are -1 and nothing is left to do.
  if (pipe_ >= 0) ::close(pipe_);
  if (ffmpeg_ > 0) ::waitpid(ffmpeg_, nullptr, 0);
}

bool VideoEncoder::frame(const platform::DisplayFrame& display) {
  rgb_.resize(std::size_t(frameWidth) * frameHeight * 3);
  // The display's width must divide frameWidth. At half of it repeat is 2, and x = 0 and x = 1
  // both read column 0.
  const int repeat = frameWidth / display.width;
  std::uint8_t* p = rgb_.data();
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < frameWidth; ++x) {
      const platform::Colour c = display.at(x / repeat, y);
      *p++ = std::uint8_t(c >> 16);
      *p++ = std::uint8_t(c >> 8);
      *p++ = std::uint8_t(c);
    }
  return writeAll(pipe_, rgb_.data(), rgb_.size());
}

bool VideoEncoder::finish(std::string& why) {
  ::close(pipe_);
  pipe_ = -1;
  int status = 0;
  const pid_t done = ::waitpid(ffmpeg_, &status, 0);
  ffmpeg_ = -1;
  // An ffmpeg killed by a signal counts as failed too, not only one that exits with a status other
  // than 0.
  if (done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    why = "ffmpeg could not write the video (its messages are above)";
    return false;
  }
  return true;
}

}  // namespace headless
