/*
 * Carries the program's calls over to the page's JavaScript. Each function in web_frontend::page
 * passes its arguments to a page_ function whose body is JavaScript, and turns the number that
 * comes back into a bool where one is wanted. Text and arrays cross as addresses in the program's
 * memory, which the JavaScript side decodes or copies; text from the page comes back through
 * pageText. The asynchronous calls suspend the C++ caller while the browser goes on with its own
 * work.
 */
#include "frontends/web/page.h"

#include <emscripten.h>

// Each call goes to the page's object of the same name, Module.page, set up before the game
// starts.

// clang-format off
EM_JS(double, page_clockMs, (), { return Module.page.clockMs(); });
// The browser can handle events while this awaits, so webKey may run before the caller goes on.
EM_ASYNC_JS(int, page_sleepUntil, (double ms), { return await Module.page.sleepUntil(ms) ? 1 : 0; });
// A view of the program's memory, not a copy: the page has to use the pixels before it returns, as
// the next frame may overwrite them. A frame is 200 rows of width pixels, 4 bytes each.
EM_JS(void, page_drawFrame, (const std::uint8_t* rgba, int width), {
  Module.page.drawFrame(HEAPU8.subarray(rgba, rgba + width * 200 * 4), width);
});
// HEAPF64 is indexed in doubles, so the byte address is divided by 8, and each change is three
// doubles: address 4096 with count 2 takes elements 512 to 517. slice copies them, so the page may
// keep them after the call.
EM_JS(void, page_playSpeaker, (const double* changes, int count), {
  Module.page.playSpeaker(HEAPF64.slice(changes >> 3, (changes >> 3) + count * 3));
});
EM_JS(void, page_holdForStart, (), { Module.page.holdForStart(); });
EM_ASYNC_JS(void, page_saveFolderRead, (), { await Module.page.saveFolderRead(); });
EM_ASYNC_JS(int, page_saveFolderHeld, (), { return await Module.page.saveFolderHeld() ? 1 : 0; });
EM_JS(int, page_mayBeSaved, (const char* name), { return Module.page.mayBeSaved(UTF8ToString(name)) ? 1 : 0; });
EM_ASYNC_JS(int, page_persist, (), { return await Module.page.persist() ? 1 : 0; });
// Local time in whole seconds: 13:30:05 gives 48605.
EM_JS(double, page_secondsSinceMidnight, (), {
  const d = new Date();
  return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds();
});
// UTF8ToString makes a JavaScript string of its own, so callers may pass the c_str() of a
// temporary.
EM_JS(void, page_diagnostic, (const char* line), { Module.page.diagnostic(UTF8ToString(line)); });
EM_JS(int, page_watching, (), { return Module.page.watching() ? 1 : 0; });
EM_JS(void, page_programEnded, (int status), { Module.page.programEnded(status); });
// The elements are 2 bytes wide, hence the shift by 1; Array.from copies them into an ordinary
// array.
EM_JS(void, page_runSeconds, (const std::uint16_t* seconds, int count), {
  Module.page.runSeconds(Array.from(HEAPU16.subarray(seconds >> 1, (seconds >> 1) + count)));
});
// stringToUTF8 writes at most size bytes with the closing zero, cutting the text if need be, but
// the length returned is that of the whole text, by which pageText notices a cut.
EM_JS(int, page_address, (char* to, int size), {
  stringToUTF8(location.href, to, size);
  return lengthBytesUTF8(location.href);
});
EM_JS(int, page_onlineRequest, (char* to, int size), {
  const text = Module.page.online.request();
  stringToUTF8(text, to, size);
  return lengthBytesUTF8(text);
});
EM_JS(void, page_socketOpen, (const char* url), { Module.page.online.open(UTF8ToString(url)); });
EM_JS(void, page_socketSend, (const std::uint8_t* bytes, int size), {
  Module.page.online.send(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(int, page_socketNextSize, (), { return Module.page.online.nextSize(); });
// Copies the whole message to the given address without a bound, so the caller must have room for
// it, as told by page_socketNextSize beforehand.
EM_JS(void, page_socketTake, (std::uint8_t* to), { HEAPU8.set(Module.page.online.take(), to); });
EM_JS(int, page_socketLost, (char* to, int size), {
  const text = Module.page.online.lost();
  stringToUTF8(text, to, size);
  return lengthBytesUTF8(text);
});
EM_JS(void, page_socketClose, (), { Module.page.online.close(); });
EM_JS(void, page_showLobby, (const char* status), { Module.page.online.showLobby(UTF8ToString(status)); });
EM_JS(void, page_showInvitation, (const char* guestLink, const char* guestCode, const char* watchLink, const char* hostCode), {
  Module.page.online.showInvitation(UTF8ToString(guestLink), UTF8ToString(guestCode), UTF8ToString(watchLink), UTF8ToString(hostCode));
});
EM_JS(void, page_showLine, (const char* line), { Module.page.online.showLine(UTF8ToString(line)); });
// clang-format on

namespace web_frontend::page {

double clockMs() {
  return page_clockMs();
}
// ms is a moment on clockMs's scale, not a duration: the lobby passes clockMs() + 500.
bool sleepUntil(double ms) {
  return page_sleepUntil(ms) != 0;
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

void runSeconds(const std::uint16_t* seconds, int count) {
  page_runSeconds(seconds, count);
}

namespace {

// A text of the page's, at most a page's address long (longer ones are taken as none).
std::string pageText(int (*get)(char*, int)) {
  char text[2048];
  const int size = get(text, int(sizeof text));
  // 2047 bytes still fit with their closing zero; from 2048 on the buffer holds a cut text, which
  // is dropped rather than used.
  return size < int(sizeof text) ? std::string(text, std::size_t(size)) : std::string();
}

}  // namespace

std::string address() {
  return pageText(page_address);
}
// Empty when nothing is asked for, upon which requestedRoom looks for a room in the page's
// address; "new" asks for a room to be opened.
std::string onlineRequest() {
  return pageText(page_onlineRequest);
}
void socketOpen(const char* url) {
  page_socketOpen(url);
}
void socketSend(const std::uint8_t* bytes, int size) {
  page_socketSend(bytes, size);
}
int socketNextSize() {
  return page_socketNextSize();
}
void socketTake(std::uint8_t* to) {
  page_socketTake(to);
}
std::string socketLost() {
  return pageText(page_socketLost);
}
void socketClose() {
  page_socketClose();
}
void showLobby(const char* status) {
  page_showLobby(status);
}
void showInvitation(const char* guestLink, const char* guestCode, const char* watchLink,
                    const char* hostCode) {
  page_showInvitation(guestLink, guestCode, watchLink, hostCode);
}
void showLine(const char* line) {
  page_showLine(line);
}

// The path is a literal, so the caller frees nothing; null sends main on to an online room or an
// ordinary game.
const char* replayToWatch() {
  return page_watching() ? "/watch.replay" : nullptr;
}

}  // namespace web_frontend::page
