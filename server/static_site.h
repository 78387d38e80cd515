#pragma once
// The page's files, read into memory at start and served as a web server does: GET and HEAD,
// paths that stay in the folder, the type by extension, the precompressed copy (FILE.br,
// FILE.gz) that the request accepts, a strong ETag from the content (If-None-Match answered
// 304), and caching for ever for the names that carry their content's hash. No sockets here.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpAnswer {
  unsigned status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string_view body;   // the content; valid while the site lives
  std::size_t length = 0;  // Content-Length (a HEAD's is its GET's)
  bool sendsBody = true;
};

class StaticSite {
 public:
  // Reads every regular file below the folder, except through links that lead out of it;
  // error says what could not be read.
  bool load(const std::filesystem::path& folder, std::string& error);

  struct Request {
    std::string_view method;
    std::string_view target;
    std::string_view acceptEncoding;
    std::string_view ifNoneMatch;
  };
  HttpAnswer answer(const Request& request) const;

  std::size_t fileCount() const { return files_.size(); }

 private:
  struct Variant {
    std::string bytes;
    std::string etag;
  };
  struct File {
    std::string type;
    std::string cacheControl;
    Variant identity;
    std::vector<std::pair<std::string, Variant>> encoded;  // ("br", FILE.br), ("gzip", FILE.gz)
  };
  std::map<std::string, File, std::less<>> files_;  // by path, "/index.html"
};

// The path of a request's target, percent-decoded: empty when it is none or leaves the folder
// (a ".." part, a NUL, a backslash, no leading "/").
std::string sitePath(std::string_view target);
// Whether a request's Accept-Encoding takes the coding ("br", "gzip").
bool accepts(std::string_view acceptEncoding, std::string_view coding);

}  // namespace server
