/*
 * Turns a script's text into a list of typed commands, each with its line number. Every line loses
 * its comment and outer blanks, then splits at the first blank into a verb and the rest, which
 * parseLine checks and converts. Keys, numbers and characters are settled here, so a malformed
 * script is known before any of its commands runs. The first bad line ends the parse and leaves
 * its message in error.
 */
#include "frontends/headless/script.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace headless {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Cuts a comment off an unquoted line: a '#' that begins it or follows a blank.
std::string_view withoutComment(std::string_view s) {
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    // A '#' inside a word stays, so "shot a#b" keeps its whole name, while "shot a #b" is cut to
    // "shot a ".
    if (s[i] == '#' && !quoted && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1]))))
      return s.substr(0, i);
  }
  return s;
}

template <typename T>
std::optional<T> number(std::string_view s) {
  T value{};
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole of s must be the number: "12x", an empty string and a value too large for T all give
  // nothing. A minus sign passes only for signed types.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// TEXT [N]: a quoted text, or everything up to a final number.
bool splitTextAndCount(std::string_view rest, std::string& text, std::uint32_t& count) {
  std::string_view tail;
  if (!rest.empty() && rest.front() == '"') {
    const std::size_t close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    text = std::string(rest.substr(1, close - 1));
    tail = trim(rest.substr(close + 1));
  } else {
    const std::size_t blank = rest.find_last_of(" \t");
    // Without quotes a last word that is a number is taken as the count: "SCORE 10" looks for
    // SCORE with count 10. A lone "10" has no blank before it and stays the text.
    if (blank != std::string_view::npos && number<std::uint32_t>(rest.substr(blank + 1))) {
      text = std::string(trim(rest.substr(0, blank)));
      tail = rest.substr(blank + 1);
    } else {
      text = std::string(rest);
    }
  }
  // count is left alone here, so the caller's default stands.
  if (tail.empty()) return true;
  const auto n = number<std::uint32_t>(tail);
  if (!n) return false;
  count = *n;
  return true;
}

std::string unquoted(std::string_view rest) {
  // The size check leaves a lone quote character as it is, so it can still name a key.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
    rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

std::optional<Action> parseLine(std::string_view verb, std::string_view rest, std::string& why) {
  if (verb == "wait") {
    if (const auto n = number<std::uint32_t>(rest)) return Wait{*n};
    why = "wait needs a number of ticks";
  } else if (verb == "key") {
    const std::string name = unquoted(rest);
    std::optional<platform::PcKey> key =
        name.size() == 1 ? platform::keyForCharacter(name[0]) : platform::namedKey(name);
    if (key) return Key{*key};
    why = "unknown key '" + name + "'";
  } else if (verb == "type") {
    Type type;
    for (char c : unquoted(rest)) {
      const auto key = platform::keyForCharacter(c);
      if (!key) {
        why = "cannot type '" + std::string(1, c) + "'";
        return std::nullopt;
      }
      type.keys.push_back(*key);
    }
    if (!type.keys.empty()) return type;
    why = "type needs a text";
  } else if (verb == "shot") {
    if (!rest.empty()) return Shot{std::string(rest)};
    why = "shot needs a name";
  } else if (verb == "until-text") {
    UntilText until{{}, defaultTimeoutTicks};
    if (!splitTextAndCount(rest, until.text, until.timeoutTicks) || until.text.empty()) {
      why = "until-text needs a text and at most a number of ticks";
      return std::nullopt;
    }
    // The search indexes the font by code minus 0x20, so a code outside 0x20 to 0x5F would read
    // beyond its 512 bytes. Lower case is raised first: 'a' (0x61) becomes 'A' (0x41) and passes.
    for (char& c : until.text) {
      c = char(std::toupper(static_cast<unsigned char>(c)));
      if (c < 0x20 || c > 0x5F) {
        why = "the game's font has no '" + std::string(1, c) + "'";
        return std::nullopt;
      }
    }
    return until;
  } else if (verb == "expect-exit") {
    const std::size_t blank = rest.find_first_of(" \t");
    // With no blank, substr up to npos takes the whole rest as the status.
    const auto status = number<int>(rest.substr(0, blank));
    ExpectExit expect{status.value_or(0), defaultTimeoutTicks};
    std::optional<std::uint32_t> ticks = expect.timeoutTicks;
    if (blank != std::string_view::npos) ticks = number<std::uint32_t>(trim(rest.substr(blank)));
    // The 0 put in for an unreadable status never gets out, since both numbers must be good here.
    if (status && ticks) {
      expect.timeoutTicks = *ticks;
      return expect;
    }
    why = "expect-exit needs an exit status and at most a number of ticks";
  } else {
    why = "unknown command '" + std::string(verb) + "'";
  }
  return std::nullopt;
}

}  // namespace

Script parseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline empties text and so ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Trimming also drops the carriage return of a Windows line end, which would otherwise spoil a
    // final number.
    line = trim(withoutComment(line));
    if (line.empty()) continue;
    const std::size_t blank = line.find_first_of(" \t");
    const std::string_view verb = line.substr(0, blank);
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : trim(line.substr(blank));
    std::string why;
    if (auto action = parseLine(verb, rest, why)) {
      script.commands.push_back({lineNumber, std::move(*action)});
    } else {
      script.error = "script line " + std::to_string(lineNumber) + ": " + why;
      return script;
    }
  }
  return script;
}

}  // namespace headless
