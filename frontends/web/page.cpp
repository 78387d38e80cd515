#include "frontends/web/page.h"

#include <emscripten.h>

// Each call goes to the page's object of the same name, Module.page, set up before the game
// starts.

// clang-format off
EM_JS(double, page_clockMs, (), { return Module.page.clockMs(); });
EM_ASYNC_JS(void, page_sleepUntil, (double ms), { await Module.page.sleepUntil(ms); });
EM_JS(void, page_drawFrame, (const std::uint8_t* rgba, int width), {
  Module.page.drawFrame(HEAPU8.subarray(rgba, rgba + width * 200 * 4), width);
});
EM_JS(void, page_playSpeaker, (const double* changes, int count), {
  Module.page.playSpeaker(HEAPF64.slice(changes >> 3, (changes >> 3) + count * 3));
});
EM_JS(void, page_holdForStart, (), { Module.page.holdForStart(); });
EM_ASYNC_JS(void, page_saveFolderRead, (), { await Module.page.saveFolderRead(); });
EM_ASYNC_JS(int, page_saveFolderHeld, (), { return await Module.page.saveFolderHeld() ? 1 : 0; });
EM_JS(int, page_mayBeSaved, (const char* name), { return Module.page.mayBeSaved(UTF8ToString(name)) ? 1 : 0; });
EM_ASYNC_JS(int, page_persist, (), { return await Module.page.persist() ? 1 : 0; });
EM_JS(double, page_secondsSinceMidnight, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds();
});
EM_JS(void, page_diagnostic, (const char* line), { Module.page.diagnostic(UTF8ToString(line)); });
EM_JS(int, page_watching, (), { return Module.page.watching() ? 1 : 0; });
EM_JS(void, page_programEnded, (int status), { Module.page.programEnded(status); });
// clang-format on

namespace web_frontend::page {

double clockMs() {
  return page_clockMs();
}
void sleepUntil(double ms) {
  page_sleepUntil(ms);
}
void drawFrame(const std::uint8_t* rgba, int width) {
  page_drawFrame(rgba, width);
}
void playSpeaker(const double* changes, int count) {
  page_playSpeaker(changes, count);
}
void holdForStart() {
  page_holdForStart();
}
void saveFolderRead() {
  page_saveFolderRead();
}
bool saveFolderHeld() {
  return page_saveFolderHeld() != 0;
}
bool mayBeSaved(const char* name) {
  return page_mayBeSaved(name) != 0;
}
bool persist() {
  return page_persist() != 0;
}
double secondsSinceMidnight() {
  return page_secondsSinceMidnight();
}
void diagnostic(const char* line) {
  page_diagnostic(line);
}
void programEnded(int status) {
  page_programEnded(status);
}

const char* replayToWatch() {
  return page_watching() ? "/watch.replay" : nullptr;
}

}  // namespace web_frontend::page
