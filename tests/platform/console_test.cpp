/*
 * Checks that a message too long for one row wraps on screen, yet reaches the host whole once a
 * mode change ends it.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "hosting/virtual_host.h"

namespace {

TEST(Console, ALongMessageWrapsOnScreenButStaysOneLineForTheHost) {
  platform::VirtualHost host;
  platform::VideoMemory video{};
  platform::Console console(video, host);
  const std::string message(100, 'x');
  console.write(message);
  // The first 80 characters fill row 0, so the other 20 start at cell 80.
  EXPECT_EQ(std::string(console.textScreen().data() + 80, 20), std::string(20, 'x'));
  EXPECT_TRUE(host.diagnostics.empty()) << "the message may go on";
  console.setMode(platform::VideoMode::graphics320x200);
  ASSERT_EQ(host.diagnostics.size(), 1u);
  EXPECT_EQ(host.diagnostics[0], message);
  console.endLine();
  EXPECT_EQ(host.diagnostics.size(), 1u) << "no empty line for nothing written";
}

}  // namespace
