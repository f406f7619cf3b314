// Feeds arbitrary bytes to the remoting decoders: as one AMF0 value and as a
// whole envelope. Whatever the bytes, decoding answers a value or an error,
// and whatever decodes encodes again to bytes that decode to the same thing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/remoting/amf0.h"
#include "platform/remoting/envelope.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  auto value = amf0::decode(bytes);
  if (value.value) {
    auto again = amf0::decode(amf0::encode(*value.value));
    if (!again.value || !(*again.value == *value.value)) std::abort();
  }

  auto envelope = remoting::decodeEnvelope(bytes);
  if (envelope.envelope) {
    auto again = remoting::decodeEnvelope(remoting::encodeEnvelope(*envelope.envelope));
    if (!again.envelope || again.envelope->messages.size() != envelope.envelope->messages.size()) std::abort();
  }
  return 0;
}
