#pragma once
// A match's start as a host sends it, and the Join a game of the same version and data set
// sends with it, for the server's tests.

#include "online/messages.h"

namespace servertest {

inline online::MatchStart someStart(const std::string& version = "1.0.0") {
  online::MatchStart start{version, 123456, {}};
  start.files.push_back(
      {"chmlist", formats::ReplayFileKind::stored, formats::fileHash({1, 2, 3}), {1, 2, 3}});
  start.files.push_back({"PICS.VCT", formats::ReplayFileKind::hashed, 0x1122334455667788ull, {}});
  return start;
}

inline online::Join joinOf(const online::MatchStart& start) {
  return {online::protocolVersion, start.gameVersion, online::dataSetHash(start)};
}

}  // namespace servertest
