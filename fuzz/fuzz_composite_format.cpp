// The composite formatter: the input is the format text; its first byte picks the arguments.
#include "FuzzTarget.h"

#include "data/CompositeFormat.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool once = (fuzz::QuietLog(), true);
  (void)once;
  using Brenvik::Core::FormatArg;
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  std::string format = fuzz::Text(data + 1, size - 1);
  double d = 0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, data, std::min<std::size_t>(size, sizeof bits));
  std::memcpy(&d, &bits, sizeof d);  // any double, NaN and infinities too
  const FormatArg args[] = {
      FormatArg(static_cast<int>(bits)),          FormatArg(d),    FormatArg(static_cast<float>(d)),
      FormatArg(static_cast<std::int64_t>(bits)), FormatArg(bits), FormatArg("text")};
  Brenvik::Core::Format(format, std::span<const FormatArg>(args, pick % 7));
  Brenvik::Core::FormatValue(args[pick % 6], format);
  return 0;
}
