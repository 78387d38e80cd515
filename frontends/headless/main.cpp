// scribblot-headless: the game in virtual time, driven by a script (see script.h).
#include <iostream>

#include "frontends/headless/driver.h"
#include "program/main_routine.h"

int main(int argc, char** argv) {
  const auto options = headless::parseArguments(argc - 1, argv + 1, std::cerr);
  if (!options) return headless::scriptFailed;
  return headless::run(*options, gameMain, std::cerr);
}
