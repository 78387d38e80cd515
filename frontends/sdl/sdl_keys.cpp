/*
 * Turns SDL key presses and typed text into the key values the game's machine takes. Keys that
 * type nothing are matched by scancode and ordinary characters by the text SDL delivers, so one
 * press is not reported twice. SdlHost feeds both results to the same press path.
 */
#include "frontends/sdl/sdl_keys.h"

namespace sdl_frontend {

std::optional<platform::PcKey> keyWithoutText(const SDL_Keysym& key) {
  namespace keys = platform::keys;
  if (key.mod & (KMOD_CTRL | KMOD_ALT)) return std::nullopt;
  const bool numLock = key.mod & KMOD_NUM;
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return keys::enter;
    case SDL_SCANCODE_ESCAPE:
      return keys::esc;
    case SDL_SCANCODE_BACKSPACE:
      return keys::backspace;
    case SDL_SCANCODE_TAB:
      return keys::tab;
    case SDL_SCANCODE_UP:
      return keys::up;
    case SDL_SCANCODE_LEFT:
      return keys::left;
    case SDL_SCANCODE_RIGHT:
      return keys::right;
    case SDL_SCANCODE_DOWN:
      return keys::down;
    case SDL_SCANCODE_HOME:
      return keys::home;
    case SDL_SCANCODE_END:
      return keys::end;
    case SDL_SCANCODE_PAGEUP:
      return keys::pageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return keys::pageDown;
    case SDL_SCANCODE_INSERT:
      return keys::insert;
    case SDL_SCANCODE_DELETE:
      return keys::del;
    case SDL_SCANCODE_F12:
      return keys::f12;
    default:
      break;
  }
  // F1 to F10 have consecutive scancodes, so F3 gives functionKey(3).
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F10)
    return keys::functionKey(1 + (key.scancode - SDL_SCANCODE_F1));
  // Without Num Lock the keypad moves the cursor; with it, its digits arrive as text.
  if (!numLock) {
    // Indexed from SDL_SCANCODE_KP_1; SDL numbers keypad 0 straight after 9, so it takes index 9,
    // insert.
    static constexpr platform::PcKey keypad[] = {
        keys::end,   keys::down, keys::pageDown, keys::left,   {},
        keys::right, keys::home, keys::up,       keys::pageUp, keys::insert};  // 1-9, 0
    if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_0) {
      const platform::PcKey pc = keypad[key.scancode - SDL_SCANCODE_KP_1];
      // Keypad 5 has the empty entry, whose zero scan code means no key.
      if (pc.scanCode) return pc;
    }
    if (key.scancode == SDL_SCANCODE_KP_PERIOD) return keys::del;
  }
  return std::nullopt;
}

std::vector<platform::PcKey> keysOfText(const char* text) {
  std::vector<platform::PcKey> keys;
  // Goes byte by byte and keeps the typed order; bytes without a key add nothing.
  for (const char* c = text; *c; ++c)
    if (const auto pc = platform::keyForCharacter(*c)) keys.push_back(*pc);
  return keys;
}

}  // namespace sdl_frontend
