// The DOS file services over each storage: the handle semantics are the layer's and must not
// depend on where the bytes live.

#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "hosting/folder_storage.h"
#include "hosting/memory_storage.h"
#include "hosting/state_over_data_storage.h"
#include "tests/support/temp_path.h"

namespace {

using platform::DosFiles;
using platform::invalidFileHandle;

struct OnDisk {
  OnDisk()
      : dir(uniqueTempPath(
            "dos-files-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
        storage(dir) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "sub");
  }
  ~OnDisk() { std::filesystem::remove_all(dir); }
  void put(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::string contents(const std::string& name) {
    std::ifstream in(dir / name);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "(none)";
  }
  std::filesystem::path dir;
  platform::FolderStorage storage;
};

// An installed game's files: a player's state folder, not made yet, over the data set.
struct StateOverData {
  StateOverData()
      : dir(uniqueTempPath(
            "dos-layered-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
        storage(dir / "data", dir / "state") {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data" / "sub");
  }
  ~StateOverData() { std::filesystem::remove_all(dir); }
  void put(const std::string& name, const std::string& text) {
    std::ofstream(dir / "data" / name) << text;
  }
  std::string contents(const std::string& name) {
    for (const char* folder : {"state", "data"})
      if (std::ifstream in(dir / folder / name); in)
        return std::string(std::istreambuf_iterator<char>(in), {});
    return "(none)";
  }
  std::filesystem::path dir;
  platform::StateOverDataStorage storage;
};

struct InMemory {
  void put(const std::string& name, const std::string& text) {
    storage.put(name, {text.begin(), text.end()});
  }
  std::string contents(const std::string& name) {
    const auto bytes = storage.get(name);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
  }
  platform::MemoryStorage storage;
};

template <class Place>
class DosFilesOn : public ::testing::Test {
 protected:
  DosFilesOn() { place.put("data", "0123456789"); }
  Place place;
  DosFiles dosFiles{place.storage};
  char scratch[16] = {};
};

using Places = ::testing::Types<OnDisk, StateOverData, InMemory>;
TYPED_TEST_SUITE(DosFilesOn, Places);

TYPED_TEST(DosFilesOn, ReadSeekAndHandleSemantics) {
  DosFiles& files = this->dosFiles;
  char* buffer = this->scratch;
  const auto h = files.openReadOnly("data");
  ASSERT_NE(h, invalidFileHandle);
  EXPECT_EQ(files.read(h, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_TRUE(files.seek(h, 8));
  EXPECT_EQ(files.read(h, buffer, 16), 2);  // a short file gives what it has
  EXPECT_EQ(files.read(h, buffer, 16), 0);
  EXPECT_TRUE(files.seek(h, 100));  // past the end: nothing to read there
  EXPECT_EQ(files.read(h, buffer, 16), 0);
  EXPECT_EQ(files.write(h, "x", 1), -1);  // opened read-only
  EXPECT_TRUE(files.close(h));
  EXPECT_EQ(files.read(h, buffer, 1), -1);  // closed
  EXPECT_FALSE(files.close(h));
  EXPECT_NE(files.openReadOnly("DATA"), invalidFileHandle);  // names ignore case
}

TYPED_TEST(DosFilesOn, AFailedOpenGivesAHandleOnWhichEverythingFails) {
  DosFiles& files = this->dosFiles;
  // Only plain names reach the storage, for reading or writing.
  for (const char* name : {"sub/inner", "../data", "..", ".", "", "a\\b", "c:x"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(files.create(name), invalidFileHandle);
    for (const auto h : {files.openReadOnly(name), files.openReadOnly("missing")}) {
      EXPECT_EQ(files.read(h, this->scratch, 4), -1);
      EXPECT_EQ(files.write(h, this->scratch, 4), -1);
      EXPECT_FALSE(files.seek(h, 0));
      EXPECT_FALSE(files.close(h));
    }
  }
  // Handles that were never given out fail the same way.
  for (const platform::FileHandle h : {0, 1, 4, 25, 0xFFFF})
    EXPECT_EQ(files.read(h, this->scratch, 4), -1);
}

TYPED_TEST(DosFilesOn, CreateTruncatesAndRenameReplaces) {
  DosFiles& files = this->dosFiles;
  auto h = files.create("data");
  EXPECT_EQ(this->place.contents("data"), "");
  EXPECT_EQ(files.write(h, "ab", 2), 2);
  EXPECT_EQ(files.read(h, this->scratch, 1), -1);  // created for writing
  EXPECT_TRUE(files.close(h));
  EXPECT_EQ(this->place.contents("data"), "ab");

  // A reader of the old file keeps it whole while the new one replaces it.
  const auto reader = files.openReadOnly("data");
  h = files.create("data.new");
  EXPECT_EQ(files.write(h, "fresh", 5), 5);
  EXPECT_TRUE(files.close(h));
  EXPECT_TRUE(files.rename("data.new", "data"));
  EXPECT_EQ(this->place.contents("data"), "fresh");
  EXPECT_EQ(this->place.contents("data.new"), "(none)");
  EXPECT_EQ(files.read(reader, this->scratch, 16), 2);
  EXPECT_EQ(std::string(this->scratch, 2), "ab");

  EXPECT_FALSE(files.rename("data", "../escaped"));
  EXPECT_FALSE(files.rename("nothing", "data"));
  EXPECT_EQ(this->place.contents("data"), "fresh");
}

TYPED_TEST(DosFilesOn, TwentyFilesAtMostAreOpenAtOnce) {
  DosFiles& files = this->dosFiles;
  std::vector<platform::FileHandle> open;
  for (int i = 0; i < 20; ++i) open.push_back(files.openReadOnly("data"));
  EXPECT_EQ(std::set(open.begin(), open.end()).size(), 20u);
  EXPECT_FALSE(std::count(open.begin(), open.end(), invalidFileHandle));
  EXPECT_EQ(files.openReadOnly("data"), invalidFileHandle);
  EXPECT_EQ(files.create("other"), invalidFileHandle);
  EXPECT_TRUE(files.close(open[7]));
  EXPECT_EQ(files.openReadOnly("data"), open[7]);  // the freed handle is the next one given
}

// A storage whose writes back to its store fail, as a browser's can when its quota is used up.
class UnkeptStorage : public platform::MemoryStorage {
 public:
  bool replaceCompleted() override {
    MemoryStorage::replaceCompleted();
    return false;
  }
};

TEST(DosFilesReplace, EachReplaceIsCompletedForTheStorageAndItsFailureFailsTheRename) {
  platform::MemoryStorage kept;
  UnkeptStorage unkept;
  for (platform::MemoryStorage* storage : {&kept, static_cast<platform::MemoryStorage*>(&unkept)}) {
    DosFiles files(*storage);
    storage->put("list.new", {1, 2});
    EXPECT_FALSE(files.rename("missing", "list"));
    EXPECT_EQ(storage->completedReplaces(), 0) << "nothing was replaced";
    EXPECT_EQ(files.rename("list.new", "list"), storage == &kept);
    EXPECT_EQ(storage->completedReplaces(), 1);
  }
}

}  // namespace
