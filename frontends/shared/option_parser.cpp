#include "frontends/shared/option_parser.h"

#include <CLI/CLI.hpp>

namespace frontend {

namespace {

// An option's own check failed: its message, as it stands.
struct OptionFault {
  std::string message;
};

// The option named at the start of one of CLI11's messages ("--volume: ...").
std::string nameIn(const std::string& message) {
  return message.substr(0, message.find(':'));
}

}  // namespace

OptionParser::OptionParser() : app_(std::make_unique<CLI::App>()) {
  // The programs write their own --help, and read the words CLI11 does not know themselves.
  app_->set_help_flag();
  app_->allow_extras();
  flag("--help", [this] { request_ = Request::help; });
  flag("--version", [this] {
    if (request_ != Request::help) request_ = Request::version;
  });
}

OptionParser::~OptionParser() = default;

void OptionParser::flag(const std::string& name, std::function<void()> seen) {
  app_->add_flag_callback(name, std::move(seen))->trigger_on_parse()->disable_flag_override();
}

void OptionParser::option(const std::string& name, OnValues seen, int most) {
  const auto take = [seen = std::move(seen)](const std::vector<std::string>& values) {
    if (std::string fault = seen(values); !fault.empty()) throw OptionFault{fault};
  };
  // An option of one value is read as one word: as a list CLI11 would let it take every word up
  // to the next option, and the folder after "--data DIR" would be the data folder.
  CLI::Option* added =
      most == 1
          ? app_->add_option_function<std::string>(
                name, [take](const std::string& value) { take({value}); })
          : app_->add_option_function<std::vector<std::string>>(name, take)->expected(1, most);
  added->trigger_on_parse()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void OptionParser::path(const std::string& name, std::optional<std::filesystem::path>& into,
                        const std::string& what) {
  option(name, [name, what, &into](const std::vector<std::string>& v) -> std::string {
    if (v[0].empty()) return name + " needs a " + what;
    into = v[0];
    return {};
  });
}

void OptionParser::words(const std::string& what, int most, OnValues seen) {
  app_->add_option_function<std::vector<std::string>>(
          what,
          [seen = std::move(seen)](const std::vector<std::string>& values) {
            if (std::string fault = seen(values); !fault.empty()) throw OptionFault{fault};
          })
      ->expected(0, most);
}

std::string OptionParser::parse(const std::vector<std::string_view>& args) {
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app_->parse(reversed);
  } catch (const OptionFault& fault) {
    return fault.message;
  } catch (const CLI::ArgumentMismatch& e) {
    // "mute was given a disallowed flag override": a value after a flag's "=".
    const std::string message = e.what();
    if (const auto at = message.find(" was given a disallowed flag override"); at != message.npos)
      return "--" + message.substr(0, at) + " takes no value";
    return nameIn(message) + " needs a value";
  } catch (const CLI::ParseError& e) {
    return e.what();
  }
  const std::vector<std::string> left = app_->remaining();
  if (left.empty()) return {};
  const std::string& first = left.front();
  if (first.size() > 1 && first[0] == '-')
    return "unknown option " + first.substr(0, first.find('='));
  return "unexpected argument \"" + first + "\"";
}

std::string readHostPort(const std::string& option, const std::string& value, std::string& host,
                         std::string& port) {
  const auto colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0 ||
      !wholeNumber<std::uint16_t>(std::string_view(value).substr(colon + 1)))
    return option + " needs HOST:PORT, not \"" + value + "\"";
  host = value.substr(0, colon);
  port = value.substr(colon + 1);
  return {};
}

}  // namespace frontend
