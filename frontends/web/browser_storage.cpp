/*
 * Makes the storage calls wait until the page has read the state folder in, then passes them to
 * StateOverDataStorage.
 */
#include "frontends/web/browser_storage.h"

#include <string>

#include "frontends/web/page.h"

namespace web_frontend {

std::unique_ptr<platform::StoredFile> BrowserStorage::openForReading(std::string_view name) {
  // The title's picture, read before the state folder is in, need not wait for it.
  if (page::mayBeSaved(std::string(name).c_str())) awaitStateFolder();
  return StateOverDataStorage::openForReading(name);
}

std::unique_ptr<platform::StoredFile> BrowserStorage::create(std::string_view name) {
  awaitStateFolder();
  return StateOverDataStorage::create(name);
}

bool BrowserStorage::rename(std::string_view from, std::string_view to) {
  awaitStateFolder();
  return StateOverDataStorage::rename(from, to);
}

bool BrowserStorage::replaceCompleted() {
  awaitStateFolder();
  const bool synced = StateOverDataStorage::replaceCompleted();
  // persist() stands first so that it runs even when synced is false; the result is true only if
  // both succeeded.
  return page::persist() && synced;
}

void BrowserStorage::awaitStateFolder() {
  if (stateFolderRead_) return;
  page::saveFolderRead();
  // Set after the wait, so later calls return at once.
  stateFolderRead_ = true;
}

}  // namespace web_frontend
