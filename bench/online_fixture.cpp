// scribblot-online-fixture FOLDER: writes into FOLDER the data set of the whole-game tests, whose
// every puzzle's answer is known (tests/game/game_run.h), for the scripted players of
// scripts/bench-online.sh.
#include <filesystem>
#include <iostream>

#include "tests/game/game_run.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: scribblot-online-fixture FOLDER\n";
    return 2;
  }
  const game_test::GameFolder folder("online-fixture");
  std::error_code error;
  std::filesystem::copy(folder.path(), argv[1], std::filesystem::copy_options::recursive, error);
  if (error) {
    std::cerr << "scribblot-online-fixture: cannot write " << argv[1] << ": " << error.message()
              << "\n";
    return 1;
  }
  return 0;
}
