/*
 * Reads a folder of files into memory once and answers requests from that map, so no request
 * touches the disk. load() gathers path and bytes first and rebuilds files_ only when that has
 * succeeded, with types, cache rules, ETags and precompressed copies worked out ahead. answer()
 * turns the target into a key with sitePath(), picks a variant with accepts() and compares ETags.
 * The keys load() makes and the paths sitePath() returns must keep the same form, "/" first and
 * between parts. An answer's body is a view into files_, so load() must not run again while one is
 * being sent.
 */
#include "server/static_site.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "formats/fnv_hash.h"

namespace server {

namespace {

namespace fs = std::filesystem;

std::string contentType(std::string_view path) {
  // std::less<> lets find() take a string_view without building a string. Extensions are compared
  // as written, so "A.PNG" is not known here.
  static const std::map<std::string, std::string, std::less<>> types = {
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"webmanifest", "application/manifest+json"},
      {"wasm", "application/wasm"},
      {"png", "image/png"},
      {"svg", "image/svg+xml"},
      {"ico", "image/x-icon"},
      {"txt", "text/plain; charset=utf-8"},
  };
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: in "/v1.2/LICENSE" the dot is at 3 and the
  // slash at 5, so the file has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return "application/octet-stream";
  const auto type = types.find(path.substr(dot + 1));
  return type == types.end() ? "application/octet-stream" : type->second;
}

// "page.0123456789.js": a name that carries its content's hash (frontends/web's build names
// the page's files so), which a browser may keep for ever.
bool namedByContent(std::string_view path) {
  // Without a slash rfind() gives npos, and npos + 1 wraps to 0: the whole path is the name.
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const std::size_t last = name.rfind('.');
  // For "page.0123456789.js" last is 15, the hash is the ten characters from 5 and the dot before
  // it is at 4. The bound of 11 keeps last - 11 from wrapping below zero.
  if (last == std::string_view::npos || last < 11) return false;
  const std::string_view hash = name.substr(last - 10, 10);
  if (name[last - 11] != '.') return false;
  for (const char c : hash)
    if (!std::isxdigit(static_cast<unsigned char>(c)) ||
        std::isupper(static_cast<unsigned char>(c)))
      return false;
  return true;
}

// The quotes are part of an ETag. With 16 hex digits and the closing NUL the text needs 19 of the
// 24 characters.
std::string etagOf(const std::string& bytes) {
  formats::FnvHash hash;
  hash.add(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  char text[24];
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash.value()));
  return text;
}

// An empty file counts as read: inserting nothing sets failbit on the string stream, not on in.
bool readWhole(const fs::path& path, std::string& into) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  into = std::move(bytes).str();
  return !in.bad();
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether an If-None-Match names this ETag (a weak form matches too, as for GET it should).
bool matches(std::string_view ifNoneMatch, std::string_view etag) {
  while (!ifNoneMatch.empty()) {
    const std::size_t comma = ifNoneMatch.find(',');
    // At the last item comma is npos, and substr() then takes all that is left.
    std::string_view tag = ifNoneMatch.substr(0, comma);
    while (!tag.empty() && (tag.front() == ' ' || tag.front() == '\t')) tag.remove_prefix(1);
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\t')) tag.remove_suffix(1);
    if (tag.substr(0, 2) == "W/") tag.remove_prefix(2);
    if (tag == "*" || tag == etag) return true;
    if (comma == std::string_view::npos) break;
    ifNoneMatch.remove_prefix(comma + 1);
  }
  return false;
}

}  // namespace

std::string sitePath(std::string_view target) {
  // Cut before decoding, so that an encoded "%3F" stays part of the name and does not begin a
  // query.
  target = target.substr(0, target.find_first_of("?#"));
  std::string path;
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] != '%') {
      path += target[i];
      continue;
    }
    // An escape cut short by the end ("%4") or without two hex digits makes the whole target
    // invalid.
    if (i + 2 >= target.size() || hexDigit(target[i + 1]) < 0 || hexDigit(target[i + 2]) < 0)
      return {};
    // "%2e" gives 2 * 16 + 14 = 46, a dot. The parts are checked after this, so "%2e%2e" is caught
    // as "..". Decoding happens once: "%252e" stays the text "%2e".
    path += char(hexDigit(target[i + 1]) * 16 + hexDigit(target[i + 2]));
    i += 2;
  }
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos ||
      path.find('\\') != std::string::npos)
    return {};
  // No part may climb ("..") or stand for the folder itself (".").
  for (std::size_t at = 1; at <= path.size();) {
    // Without a further slash the part runs to the end. For "/a/" the parts are "a" and an empty
    // one that ends at the size, which is allowed and gets index.html below; an empty part earlier
    // is not.
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string_view part = std::string_view(path).substr(at, end - at);
    if (part == ".." || part == ".") return {};
    if (part.empty() && end != path.size()) return {};  // "//"
    at = end + 1;
  }
  if (path.back() == '/') path += "index.html";
  return path;
}

bool accepts(std::string_view acceptEncoding, std::string_view coding) {
  // Kept apart because a coding's own entry beats "*" wherever it stands: "gzip;q=0, *" refuses
  // gzip and takes br. With neither in the header the answer is no.
  std::optional<bool> named, any;
  while (!acceptEncoding.empty()) {
    const std::size_t comma = acceptEncoding.find(',');
    std::string_view item = acceptEncoding.substr(0, comma);
    const std::size_t semicolon = item.find(';');
    std::string_view name = item.substr(0, semicolon);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    bool allowed = true;
    if (semicolon != std::string_view::npos) {
      std::string_view q = item.substr(semicolon + 1);
      while (!q.empty() && q.front() == ' ') q.remove_prefix(1);
      // "q=0", "q=0.0", "q=0.000": refused; any other weight takes it.
      if (q.substr(0, 2) == "q=") {
        q.remove_prefix(2);
        while (!q.empty() && q.back() == ' ') q.remove_suffix(1);
        allowed = q.find_first_not_of("0.") != std::string_view::npos;
      }
    }
    // Only the header's name is lowered, so the caller must pass coding in lower case.
    std::string lower(name);
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == coding) named = allowed;
    if (lower == "*") any = allowed;
    if (comma == std::string_view::npos) break;
    acceptEncoding.remove_prefix(comma + 1);
  }
  return named.value_or(any.value_or(false));
}

bool StaticSite::load(const fs::path& folder, std::string& error) {
  std::error_code fault;
  // Links in the folder's own path are resolved here, so that the comparison below sets one real
  // path against another.
  const fs::path root = fs::canonical(folder, fault);
  if (fault || !fs::is_directory(root)) {
    error = "no folder " + folder.string();
    return false;
  }
  std::map<std::string, std::string> read;
  for (auto entry = fs::recursive_directory_iterator(root, fault);
       !fault && entry != fs::recursive_directory_iterator(); entry.increment(fault)) {
    // A link is followed only to what stays in the folder.
    const fs::path real = fs::canonical(entry->path(), fault);
    // An entry that cannot be resolved, such as a dangling link, is skipped; clearing the fault
    // keeps the loop from ending there.
    if (fault) {
      fault.clear();
      continue;
    }
    // Compared part by part, not as text, so that a neighbour "site2" does not pass as being
    // inside "site". Reaching root.end() means that every part of root matched.
    const auto inside = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (inside.first != root.end() || !fs::is_regular_file(real)) continue;
    std::string bytes;
    if (!readWhole(real, bytes)) {
      error = "cannot read " + entry->path().string();
      return false;
    }
    // The key comes from the entry's own path, not from real, so a link is served under its own
    // name.
    read["/" + entry->path().lexically_relative(root).generic_string()] = std::move(bytes);
  }
  if (fault) {
    error = "cannot read the folder " + folder.string() + ": " + fault.message();
    return false;
  }
  // Not before this point: a load() that fails leaves the files of an earlier one in place.
  files_.clear();
  for (auto& [path, bytes] : read) {
    // FILE.br and FILE.gz are FILE's copies, not files of their own.
    for (const char* suffix : {".br", ".gz"})
      if (path.ends_with(suffix) && read.count(path.substr(0, path.size() - 3))) goto next;
    {
      // The braces around this block end file's scope before next:, since a goto may not jump over
      // its initialisation into its scope.
      File file;
      file.type = contentType(path);
      file.cacheControl = namedByContent(path) ? "public, max-age=31536000, immutable" : "no-cache";
      // The order is the preference: answer() takes the first coding the request accepts, so br
      // goes before gzip.
      for (const auto& [coding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        const auto copy = read.find(path + suffix);
        if (copy != read.end())
          file.encoded.push_back({coding, {copy->second, etagOf(copy->second)}});
      }
      file.identity = {std::move(bytes), {}};
      // Taken from file, because bytes has been moved from by now.
      file.identity.etag = etagOf(file.identity.bytes);
      files_.emplace(path, std::move(file));
    }
  next:;
  }
  return true;
}

HttpAnswer StaticSite::answer(const Request& request) const {
  HttpAnswer answer;
  const auto plain = [&answer](unsigned status, std::string_view text) {
    answer.status = status;
    answer.headers.push_back({"Content-Type", "text/plain; charset=utf-8"});
    answer.body = text;
    answer.length = text.size();
  };
  if (request.method != "GET" && request.method != "HEAD") {
    answer.headers.push_back({"Allow", "GET, HEAD"});
    plain(405, "only GET and HEAD\n");
    return answer;
  }
  // Set before the checks below, so that a HEAD answered 400 or 404 has a length but sends no body
  // either.
  answer.sendsBody = request.method == "GET";
  const std::string path = sitePath(request.target);
  if (path.empty()) {
    plain(400, "no such path\n");
    return answer;
  }
  const auto file = files_.find(path);
  if (file == files_.end()) {
    plain(404, "not found\n");
    return answer;
  }
  const Variant* variant = &file->second.identity;
  for (const auto& [coding, copy] : file->second.encoded)
    if (accepts(request.acceptEncoding, coding)) {
      answer.headers.push_back({"Content-Encoding", coding});
      // copy is a reference into files_, so the pointer stays good after the loop.
      variant = &copy;
      break;
    }
  answer.headers.push_back({"Content-Type", file->second.type});
  answer.headers.push_back({"Cache-Control", file->second.cacheControl});
  answer.headers.push_back({"ETag", variant->etag});
  // Sent with the plain variant too: a cache must know that another Accept-Encoding can get other
  // bytes.
  if (!file->second.encoded.empty()) answer.headers.push_back({"Vary", "Accept-Encoding"});
  // Compared with the chosen variant's tag, since each copy has a tag from its own bytes. The
  // headers set so far go out with the 304 as well.
  if (!request.ifNoneMatch.empty() && matches(request.ifNoneMatch, variant->etag)) {
    answer.status = 304;
    answer.sendsBody = false;
    return answer;
  }
  answer.body = variant->bytes;
  answer.length = variant->bytes.size();
  return answer;
}

}  // namespace server
