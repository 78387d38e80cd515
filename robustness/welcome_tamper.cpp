/*
 * Decodes a message, changes one byte of the stored champion list inside a Welcome and encodes the
 * whole again. Anything that fails to decode or is no Welcome gives an empty result.
 */
#include "robustness/welcome_tamper.h"

#include <algorithm>
#include <variant>

#include "formats/replay_format.h"
#include "online/messages.h"

namespace faults {

Tampered tamperChampionList(const std::vector<std::uint8_t>& message, std::size_t offset) {
  online::Decoded decoded = online::decode(message.data(), message.size());
  auto* welcome = std::get_if<online::Welcome>(&decoded.message);
  if (!decoded.error.empty() || !welcome) return {};
  auto& files = welcome->start.files;
  const auto file = std::find_if(files.begin(), files.end(), [](const formats::ReplayFile& f) {
    return f.name == tamperedFile && f.kind == formats::ReplayFileKind::stored;
  });
  if (file == files.end()) return {{}, "the Welcome holds no stored chmlist"};
  if (offset >= file->contents.size())
    return {{}, "the Welcome's chmlist has no byte " + std::to_string(offset)};
  // The byte is unsigned, so 0xFF becomes 0x00. The hash must follow this step to cover the new
  // contents.
  ++file->contents[offset];
  file->hash = formats::fileHash(file->contents);
  return {online::encode(decoded.message), {}};
}

}  // namespace faults
