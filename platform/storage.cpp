#include "platform/storage.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool sameDosName(std::string_view a, std::string_view b) {
  // Not std::ranges::equal: the browser build's standard library lacks it.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace platform
