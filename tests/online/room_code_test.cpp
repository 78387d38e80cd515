/*
 * Checks that new room codes are well formed and distinct, and that links, codes and socket
 * addresses convert into one another. A link is split at its '#': the code after it is put in
 * capitals, and the server before it loses its query, index.html and trailing slash.
 */
#include "online/room_code.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace online;

TEST(RoomCodes, NewCodesNameTheirProcessAndDoNotRepeat) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string code = newRoomCode('7');
    EXPECT_TRUE(isRoomCode(code)) << code;
    EXPECT_EQ(shardOf(code), '7');
    seen.insert(code);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(RoomCodes, LinksAndCodesAreReadAsAPlayerGivesThem) {
  const struct {
    // The server is used when the text is a bare code, as in the last case.
    std::string text, server, wantServer, wantCode;
  } cases[] = {
      {"http://127.0.0.1:8080/#2abcdefghj", "", "http://127.0.0.1:8080", "2ABCDEFGHJ"},
      {"https://example.org/scribblot/index.html#2ABCDEFGHJ", "", "https://example.org/scribblot",
       "2ABCDEFGHJ"},
      {"https://example.org/scribblot/?x=1#2ABCDEFGHJ", "", "https://example.org/scribblot",
       "2ABCDEFGHJ"},
      {"2ABCDEFGHJ", "http://localhost:9000/", "http://localhost:9000", "2ABCDEFGHJ"},
  };
  for (const auto& c : cases) {
    const auto room = parseRoomLink(c.text, c.server);
    ASSERT_TRUE(room) << c.text;
    EXPECT_EQ(room->server, c.wantServer) << c.text;
    EXPECT_EQ(room->code, c.wantCode) << c.text;
  }
  // In turn: no server for a bare code, a 0 in the code, a scheme other than http or https, no
  // host, a space in the host, and nothing before the '#'.
  for (const char* bad : {"2ABCDEFGHJ", "http://x/#2ABCDEFGH0", "ftp://x/#2ABCDEFGHJ",
                          "http:///#2ABCDEFGHJ", "http://x y/#2ABCDEFGHJ", "#2ABCDEFGHJ"})
    EXPECT_FALSE(parseRoomLink(bad)) << bad;
  EXPECT_EQ(roomLink({"https://example.org/scribblot", "2ABCDEFGHJ"}),
            "https://example.org/scribblot/#2ABCDEFGHJ");
  EXPECT_EQ(roomSocket("https://example.org/scribblot", "2ABCDEFGHJ"),
            "wss://example.org/scribblot/rooms/2ABCDEFGHJ");
  // Without a code the socket asks for a new room.
  EXPECT_EQ(roomSocket("http://127.0.0.1:8080"), "ws://127.0.0.1:8080/rooms/new");
}

}  // namespace
