// scribblot.js: the game in a page. The page (page/page.js) sets up Module.page and starts the
// program; the game then runs until the quit box, and the page says that it has ended.
#include <emscripten.h>

#include <string_view>

#include "frame/main_routine.h"
#include "frontends/web/page.h"
#include "frontends/web/web_host.h"
#include "platform/machine.h"

namespace {

web_frontend::WebHost host;

// The page writes a key event's KeyboardEvent.key and .code here, each a string of at most
// 31 bytes, before it calls webKey.
char keyText[2][32];

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* webKeyBuffer() { return keyText[0]; }

// 1 when the game takes the key, 0 when the browser should have it.
EMSCRIPTEN_KEEPALIVE int webKey() {
  return host.keyPressed(std::string_view(keyText[0]), std::string_view(keyText[1])) ? 1 : 0;
}

}  // extern "C"

int main() {
  int status = 0;
  {
    platform::Machine machine(host, "/data");
    host.attach(machine);
    platform::installMachine(&machine);
    try {
      gameMain();
    } catch (const platform::ProgramExit& exit) {
      status = exit.status;
    }
    host.flushSpeaker();
    platform::installMachine(nullptr);
  }
  web_frontend::page::programEnded(status);
  return status;
}
