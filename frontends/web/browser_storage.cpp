#include "frontends/web/browser_storage.h"

#include "frontends/web/page.h"

namespace web_frontend {

bool BrowserStorage::replaceCompleted() {
  const bool synced = StateOverDataStorage::replaceCompleted();
  return page::persist() && synced;
}

}  // namespace web_frontend
