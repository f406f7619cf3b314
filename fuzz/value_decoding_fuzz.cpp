// Feeds arbitrary bytes to the save store's reading of a stored value.
// Whatever the bytes, reading must give a readable or a damaged value and
// never crash, hang or hit undefined behaviour; a readable value must come
// back unchanged through the store's writing and reading, and what is
// salvaged of a damaged one must be writable too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/store/store.h"
#include "platform/value/value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::StoredValue stored = platform::decodeStoredValue(text);
  const std::string written = platform::encodeJson(stored.value);
  if (stored.damaged()) return 0;
  const std::optional<platform::Value> back = platform::decodeJson(written);
  if (!back || !(*back == stored.value)) std::abort();  // what the store writes, it reads back exactly
  return 0;
}
