#pragma once
// Composite formatting of localised texts: "{index[,alignment][:format]}" items filled from an
// argument list, with the invariant culture's number formats (group separator ",", decimal
// point "."). Text tables and screens format through this, never through printf-style strings.
//
//   Format("Level {0}", 5)             -> "Level 5"
//   Format("{0:00}:{1:00}", 3, 7)      -> "03:07"
//   FormatValue(1234567, "N0")         -> "1,234,567"
//   FormatValue(12.25f, "F1")          -> "12.3"   (halves round away from zero)
//
// Numbers: standard formats D, E, F, G, N, P, R, X (case selects the exponent/hex letter case,
// an optional precision 0-99 follows) and custom formats ("00", "#,##0.00", "0.#", "0%",
// sections "pos;neg;zero", quoted literals and backslash escapes). Floats and doubles are read
// through their shortest round-trip decimal digits, so 2.35f shows as "2.4" with "F1".
// "{{" and "}}" stand for single braces. Alignment pads with blanks: positive right-aligns,
// negative left-aligns.
//
// Bad input never throws. An item whose argument is missing, or a stray brace, is copied to the
// output as written; a format that does not fit the argument (hex of a float, an unknown
// letter) gives the argument's default text. Each distinct faulty format text is logged once.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Brenvik::Core {

// One argument of a composite format. Holds its own copy of a text.
class FormatArg {
 public:
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char> &&
           !std::is_same_v<I, char8_t> && !std::is_same_v<I, char16_t> && !std::is_same_v<I, char32_t> &&
           !std::is_same_v<I, wchar_t>) FormatArg(I value)
      : narrow_(sizeof(I) <= 4) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_signed_v<I>) {
      value_ = static_cast<std::int64_t>(value);
    } else {
      value_ = static_cast<std::uint64_t>(value);
    }
  }
  FormatArg(float value) : value_(value) {}                 // NOLINT(google-explicit-constructor)
  FormatArg(double value) : value_(value) {}                // NOLINT(google-explicit-constructor)
  FormatArg(bool value) : value_(value) {}                  // NOLINT(google-explicit-constructor)
  FormatArg(char value) : value_(std::string(1, value)) {}  // NOLINT(google-explicit-constructor)
  FormatArg(const char* value) : value_(std::string(value ? value : "")) {}  // NOLINT
  FormatArg(std::string_view value) : value_(std::string(value)) {}          // NOLINT
  FormatArg(const std::string& value) : value_(value) {}                     // NOLINT
  FormatArg(std::string&& value) : value_(std::move(value)) {}               // NOLINT

  using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;
  const Value& value() const { return value_; }
  bool narrow() const { return narrow_; }  // integer of at most 32 bits (hex width)

 private:
  Value value_;
  bool narrow_ = false;
};

// Fills the format items of `format` from `args`.
std::string Format(std::string_view format, std::span<const FormatArg> args);
inline std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}
template <class... A>
requires(sizeof...(A) > 0 && (std::is_constructible_v<FormatArg, const A&> && ...)) std::string
    Format(std::string_view format, const A&... args) {
  const FormatArg list[] = {FormatArg(args)...};
  return Format(format, std::span<const FormatArg>(list));
}
// Without arguments only the escaped braces are resolved.
inline std::string Format(std::string_view format) { return Format(format, std::span<const FormatArg>()); }

// One value in one format ("N0", "F1", "00", "" for the default text).
std::string FormatValue(const FormatArg& value, std::string_view format);

// Forgets which faulty formats have been reported, so a test sees the next report.
void ResetFormatWarningsForTesting();

}  // namespace Brenvik::Core
