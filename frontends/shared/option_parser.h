#pragma once
// A program's command line read by CLI11 and answered in the game's own words, the same in
// every program: an unknown option or an unexpected word is named, a missing value or one
// given to an option that takes none is said so, and each option's own check says what it
// wants. The options are read in the command line's order, so that a later one wins.

#include <charconv>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

namespace frontend {

// The number that is the whole of text (none when anything else is there).
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number n{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// An option's HOST:PORT, split: empty when it is one, else the option's complaint.
std::string readHostPort(const std::string& option, const std::string& value, std::string& host,
                         std::string& port);

class OptionParser {
 public:
  // Every program takes --help and --version; --help wins over --version.
  enum class Request { run, help, version };
  // Returns the fault in the game's words ("--volume needs a whole number ..."), or empty.
  using OnValues = std::function<std::string(const std::vector<std::string>& values)>;

  OptionParser();
  ~OptionParser();
  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;

  // "--name", which takes no value.
  void flag(const std::string& name, std::function<void()> seen);
  // "--name VALUE" or "--name=VALUE"; with most > 1 it takes up to that many words.
  void option(const std::string& name, OnValues seen, int most = 1);
  // "--name PATH": a folder or a file (`what` says which, for the message of an empty one).
  void path(const std::string& name, std::optional<std::filesystem::path>& into,
            const std::string& what);
  // The words that are not options, at most `most` of them (e.g. a folder to open).
  void words(const std::string& what, int most, OnValues seen);

  // Reads the arguments (the program's name not among them): empty when they were read whole,
  // else the first fault.
  std::string parse(const std::vector<std::string_view>& args);
  Request request() const { return request_; }

 private:
  std::unique_ptr<CLI::App> app_;
  Request request_ = Request::run;
};

}  // namespace frontend
