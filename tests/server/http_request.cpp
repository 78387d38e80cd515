/*
 * Sends one blocking request over a fresh connection and copies the answer into plain strings. A
 * failure to connect, write or read returns the reply as it was made, with status 0, instead of
 * throwing.
 */
#include "tests/server/http_request.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>

namespace servertest {

namespace beast = boost::beast;
namespace http = beast::http;
namespace asio = boost::asio;

HttpReply httpRequest(std::uint16_t port, const std::string& method, const std::string& target,
                      const std::map<std::string, std::string>& headers) {
  asio::io_context context;
  beast::tcp_stream stream(context);
  HttpReply reply;
  beast::error_code fault;
  stream.socket().connect({asio::ip::make_address("127.0.0.1"), port}, fault);
  if (fault) return reply;
  http::request<http::string_body> request;
  request.method_string(method);
  request.target(target);
  request.version(11);
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  request.keep_alive(false);
  // Set after Host, so a caller's header of the same name replaces it.
  for (const auto& [name, value] : headers) request.set(name, value);
  request.prepare_payload();
  http::write(stream, request, fault);
  if (fault) return reply;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // An answer to HEAD may give a Content-Length but has no body; without this the parser would
  // wait for one.
  parser.skip(method == "HEAD");
  parser.body_limit(16 * 1024 * 1024);
  http::read(stream, buffer, parser, fault);
  if (fault) return reply;
  const auto& response = parser.get();
  reply.status = response.result_int();
  for (const auto& field : response) {
    std::string name(field.name_string());
    // The cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    reply.headers[name] = std::string(field.value());
  }
  reply.body = response.body();
  return reply;
}

}  // namespace servertest
