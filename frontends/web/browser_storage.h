#pragma once
// The DOS files in a page, kept as an installed game keeps them: the player's state folder
// over the preloaded, read-only data set. The state folder is a folder of the page's file
// system that lives in the browser's IndexedDB; it is written back there after every completed
// replace, in one transaction, so a reload at any moment finds the old file or the new one.
//
// The page reads the state folder in while the game starts; every call here first waits until
// that is done, but for reading a file that the folder has never held in this browser.

#include "hosting/state_over_data_storage.h"

namespace web_frontend {

class BrowserStorage : public platform::StateOverDataStorage {
 public:
  // Where the page puts the data set and the state folder (page/page.js).
  static constexpr const char* dataFolder = "/data";
  static constexpr const char* stateFolder = "/save";

  BrowserStorage() : StateOverDataStorage(dataFolder, stateFolder) {}

  std::unique_ptr<platform::StoredFile> openForReading(std::string_view name) override;
  std::unique_ptr<platform::StoredFile> create(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  bool replaceCompleted() override;

 private:
  void awaitStateFolder();

  bool stateFolderRead_ = false;
};

}  // namespace web_frontend
