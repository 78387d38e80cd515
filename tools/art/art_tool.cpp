// The art tool.
//   scribblot-art data ASSETS_DIR DATA_DIR      writes the fixed art files
//   scribblot-art drawings ASSETS_DIR OUT        renders the drawings to PNG before encoding
//   scribblot-art player-state DATA_DIR         writes "chmlist" where it does not exist yet
//   scribblot-art contact-sheet DATA_DIR OUT    renders every picture of every file to PNG
//   scribblot-art icons OUT                     writes the program's icon in every size
//   scribblot-art page-icons OUT                writes the page's icons for a home screen

#include <cstdio>
#include <exception>
#include <string>

#include "tools/art/contact_sheet.h"
#include "tools/art/icons.h"
#include "tools/art/write_data.h"

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "data" && argc == 4) {
      art::writeArtFiles(argv[2], argv[3]);
    } else if (command == "drawings" && argc == 4) {
      art::writeDrawings(argv[2], argv[3]);
    } else if (command == "player-state" && argc == 3) {
      art::writePlayerState(argv[2]);
    } else if (command == "contact-sheet" && argc == 4) {
      art::writeContactSheet(argv[2], argv[3]);
    } else if (command == "icons" && argc == 3) {
      art::writeIcons(argv[2]);
    } else if (command == "page-icons" && argc == 3) {
      art::writePageIcons(argv[2]);
    } else {
      std::fprintf(stderr,
                   "usage: %s data ASSETS_DIR DATA_DIR | drawings ASSETS_DIR OUT_DIR | "
                   "player-state DATA_DIR |"
                   " contact-sheet DATA_DIR OUT_DIR | icons OUT_DIR | page-icons OUT_DIR\n",
                   argv[0]);
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
