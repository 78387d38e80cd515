/*
 * Writes the counts of a Metrics as one page of Prometheus text; the numbers are read as they
 * stand and nothing is reset, so a counter goes on from its last value at the next reading.
 */
#include "server/metrics.h"

namespace server {

std::string Metrics::text() const {
  std::string out;
  // Gives a metric three lines, for help, type and value, all under the prefix scribblot_. With
  // three rooms open the value line is "scribblot_rooms_open 3". The help text goes in unescaped,
  // so it must hold no line break or backslash.
  const auto add = [&out](const char* name, const char* type, const char* help,
                          std::uint64_t value) {
    out += std::string("# HELP scribblot_") + name + " " + help + "\n";
    out += std::string("# TYPE scribblot_") + name + " " + type + "\n";
    out += std::string("scribblot_") + name + " " + std::to_string(value) + "\n";
  };
  // A field added to Metrics shows on the page only once it has its own add here.
  add("rooms_open", "gauge", "Rooms open now.", roomsOpen);
  add("rooms_created_total", "counter", "Rooms created.", roomsCreated);
  add("rooms_begun_total", "counter", "Rooms whose match began (Go sent).", roomsBegun);
  add("connections", "gauge", "WebSocket connections open now.", connections);
  add("watchers", "gauge", "Watchers connected now.", watchers);
  add("messages_in_total", "counter", "WebSocket messages received.", messagesIn);
  add("messages_out_total", "counter", "WebSocket messages sent.", messagesOut);
  add("bytes_in_total", "counter", "Bytes of WebSocket messages received.", bytesIn);
  add("bytes_out_total", "counter", "Bytes of WebSocket messages sent.", bytesOut);
  add("relay_gaps_total", "counter",
      "Times a player's keys stood still over a second while the other's went on.", relayGaps);
  add("desyncs_total", "counter", "Matches ended because the two games differed.", desyncs);
  add("refused_joins_total", "counter", "Joins and creates refused.", refusedJoins);
  add("closed_for_limits_total", "counter", "Connections closed for breaking a limit.",
      closedForLimits);
  add("http_requests_total", "counter", "HTTP requests answered.", httpRequests);
  return out;
}

}  // namespace server
