#pragma once
// The DOS files in a page, kept as an installed game keeps them: the player's state folder
// over the preloaded, read-only data set. The state folder is a folder of the page's file
// system that lives in the browser's IndexedDB; it is written back there after every completed
// replace, in one transaction, so a reload at any moment finds the old file or the new one.

#include "platform/state_over_data_storage.h"

namespace web_frontend {

class BrowserStorage : public platform::StateOverDataStorage {
 public:
  // Where the page puts the data set and the state folder (page/page.js).
  static constexpr const char* dataFolder = "/data";
  static constexpr const char* stateFolder = "/save";

  BrowserStorage() : StateOverDataStorage(dataFolder, stateFolder) {}

  bool replaceCompleted() override;
};

}  // namespace web_frontend
