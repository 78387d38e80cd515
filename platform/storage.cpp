#include "platform/storage.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool sameDosName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace platform
