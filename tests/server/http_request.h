#pragma once
// One HTTP/1.1 request to the server on 127.0.0.1, as a test sends it, and its answer.

#include <cstdint>
#include <map>
#include <string>

namespace servertest {

struct HttpReply {
  unsigned status = 0;                         // 0: no answer
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string header(const std::string& name) const {
    const auto at = headers.find(name);
    return at == headers.end() ? std::string() : at->second;
  }
};

// The target is sent as it is (no normalising of "..").
HttpReply httpRequest(std::uint16_t port, const std::string& method, const std::string& target,
                      const std::map<std::string, std::string>& headers = {});

}  // namespace servertest
