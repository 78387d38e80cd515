// A whole match on a storage that is not a folder, as a browser's is: the game's files are a
// map of names to bytes, and the champion list the match writes stays in it.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "frontends/headless/driver.h"
#include "hosting/memory_storage.h"
#include "program/main_routine.h"
#include "tests/game/game_run.h"

namespace {

TEST(InMemoryStorage, AWholeMatchKeepsTheChampionListInIt) {
  const game_test::GameFolder folder("in-memory");
  platform::MemoryStorage storage;
  // The data set moves into the storage: the folder is left empty, for the game and the
  // driver's font alike.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    storage.put(name, folder.read(name));
    folder.remove(name);
  }

  headless::Options options;
  options.dir = folder.path();
  options.storage = &storage;
  options.scriptText = game_test::scriptFile("against_the_computer");
  std::ostringstream errors;
  ASSERT_EQ(headless::run(options, gameMain, errors), 0) << errors.str();

  const auto list = storage.get("chmlist");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 256u);
  EXPECT_EQ((*list)[0], 1) << "one champion";
  EXPECT_EQ(std::strncmp(reinterpret_cast<const char*>(list->data() + 4), "ANNA", 5), 0);
  // Each mark file and the list were replaced, and each replace was completed for the storage
  // to keep; nothing reached the folder, and no half-written file is left behind.
  EXPECT_GE(storage.completedReplaces(), 3);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  for (const std::string& name : storage.names()) EXPECT_EQ(name.find(".new"), std::string::npos);
}

}  // namespace
