/*
 * Checks that runProgram makes its machine reachable while the callback runs and removes it after
 * a return, a dosExit or an exception.
 */
#include "hosting/program_run.h"

#include <gtest/gtest.h>

#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"

namespace {

struct FrontEndStop {};

TEST(ProgramRun, TheMachineIsInstalledForTheRunAndUninstalledHoweverItEnds) {
  platform::VirtualHost host;
  platform::MemoryStorage files;
  platform::Machine machine(host, files);
  // Static, so that the lambda can set it without a capture, which is also why it is reset first.
  static platform::Machine* seen;
  seen = nullptr;
  EXPECT_EQ(platform::runProgram(machine, [] { seen = &platform::machine(); }), 0);
  EXPECT_EQ(seen, &machine);
  EXPECT_FALSE(platform::machineInstalled());
  EXPECT_EQ(platform::runProgram(machine, [] { platform::machine().dosExit(3); }), 3);
  EXPECT_FALSE(platform::machineInstalled());
  EXPECT_THROW(platform::runProgram(machine, [] { throw FrontEndStop{}; }), FrontEndStop);
  EXPECT_FALSE(platform::machineInstalled());
}

}  // namespace
