#pragma once
// Number and value texts for the composite formatter (CompositeFormat.h): invariant culture,
// standard and custom numeric formats. Internal to the formatter; callers use FormatValue.

#include "data/CompositeFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brenvik::Core::detail {

// The default text of a value (integers in decimal, floats in their shortest round-trip form,
// "True"/"False", texts as they are).
std::string DefaultText(const FormatArg& value);

// `value` in `format`; none when the format does not apply to the value (hex of a float, an
// unknown standard format letter). Texts and booleans ignore the format.
std::optional<std::string> FormatWith(const FormatArg& value, std::string_view format);

}  // namespace Brenvik::Core::detail
