/*
 * Turns numbers into text for an empty, a standard or a custom format. ToNumber first splits a
 * value into sign, decimal digits and scale, and everything after that works on the digit string,
 * so rounding acts on the decimal digits rather than on binary fractions. FormatWith then chooses
 * the route: the default text for an empty format, Standard for a letter with up to two digits,
 * Custom for anything else. The layout helpers take their Decimal by value, round that copy and
 * return unsigned text; the sign is put on last, because only the finished digits show whether the
 * value became zero.
 */
#include "data/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace Brenvik::Core::detail {
namespace {

// A finite number as decimal digits: value = 0.digits x 10^scale, so `scale` digits stand
// before the decimal point. `digits` has no leading or trailing zeros; empty means zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  // Digit at `pos` counted from the first significant digit (may be outside `digits`).
  char At(int pos) const {
    // Positions outside the stored digits read as '0', which supplies both stripped and leading
    // zeros. 0.05 is digits "5" with scale -1, so its decimals are At(-1) = '0' and At(0) = '5'.
    return pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(pos)] : '0';
  }
};

void StripTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Zero must keep scale 0: IntegerDigits would write a zero of scale 2 as "00".
  if (d.digits.empty()) d.scale = 0;
}

Decimal FromUnsigned(std::uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  // The scale is taken before the zeros are stripped, so 1200 becomes digits "12" with scale 4.
  d.scale = static_cast<int>(d.digits.size());
  StripTrailingZeros(d);
  return d;
}

// Shortest round-trip digits of a float or double.
template <class F>
Decimal FromFloating(F value) {
  // `value` must be finite, since the text of NaN or an infinity has no exponent to split at;
  // ToNumber sorts those out first.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  Decimal d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  std::size_t e = text.find('e');
  for (; i < e; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  int exponent = 0;
  std::string_view exp = text.substr(e + 1);
  // std::from_chars does not accept a leading plus sign.
  if (!exp.empty() && exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
  std::size_t lead = d.digits.find_first_not_of('0');
  // Zero leaves here with scale 0, though -0.0 keeps its negative flag; WithSign later drops that
  // sign.
  if (lead == std::string::npos) {
    d.digits.clear();
    return d;
  }
  d.digits.erase(0, lead);
  // Scientific text has one digit before the point while Decimal has none, hence the extra one:
  // 1.25e+02 becomes digits "125" with scale 3.
  d.scale = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the remaining ones.
void RoundDigits(Decimal& d, int keep) {
  if (d.IsZero()) return;
  // The cut lies left of even the first digit's neighbour, so nothing can round up: 0.004 to one
  // decimal has scale -2 and `keep` -1, and becomes zero.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) return;
  // The first dropped digit alone decides. 2.675 to two decimals keeps "267", drops '5' and
  // becomes 2.68.
  bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    while (!d.digits.empty() && d.digits.back() == '9') d.digits.pop_back();
    // Either every kept digit was a nine or none was kept, so the carry creates a new leading
    // digit. 9.96 to one decimal goes from "99" to "1" with scale 2, which is 10.0; 0.05 with
    // `keep` 0 becomes 0.1.
    if (d.digits.empty()) {
      d.digits = "1";
      d.scale += 1;
    } else {
      d.digits.back() = static_cast<char>(d.digits.back() + 1);
    }
  }
  // Cutting can expose zeros: 1.001 to two decimals leaves "100", which has to become "1" again.
  StripTrailingZeros(d);
}

void AppendGrouped(std::string& out, std::string_view integerDigits, bool grouping) {
  for (std::size_t i = 0; i < integerDigits.size(); ++i) {
    out.push_back(integerDigits[i]);
    // Counts the digits still to come, so groups are measured from the right: 1234567 gets commas
    // after the 1 and the 4.
    std::size_t right = integerDigits.size() - 1 - i;
    if (grouping && right > 0 && right % 3 == 0) out.push_back(',');
  }
}

// Cuts the fraction off without rounding, so callers that want rounding do it first. Zeros
// stripped from the end come back through At: "12" with scale 4 gives "1200".
std::string IntegerDigits(const Decimal& d) {
  if (d.scale <= 0) return "0";
  std::string s;
  s.reserve(static_cast<std::size_t>(d.scale));
  for (int i = 0; i < d.scale; ++i) s.push_back(d.At(i));
  return s;
}

// Fixed point with `precision` decimals, optionally grouped. No sign.
std::string Fixed(Decimal d, int precision, bool grouping) {
  // The digits to keep are those before the point plus the decimals. A carry may raise the scale,
  // so the code below reads `d.scale` afresh.
  RoundDigits(d, d.scale + precision);
  std::string out;
  AppendGrouped(out, IntegerDigits(d), grouping);
  if (precision > 0) {
    out.push_back('.');
    for (int j = 0; j < precision; ++j) out.push_back(d.At(d.scale + j));
  }
  return out;
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
  out.push_back(letter);
  out.push_back(exponent < 0 ? '-' : '+');
  std::string e = std::to_string(std::abs(exponent));
  // `minDigits` is only a lower bound; a longer exponent is written whole.
  if (static_cast<int>(e.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - e.size(), '0');
  out += e;
}

// Scientific with `precision` decimals in the mantissa and a three-digit exponent. No sign.
std::string Scientific(Decimal d, int precision, char letter) {
  // One digit stands before the point, so `precision` decimals need one more significant digit.
  RoundDigits(d, precision + 1);
  std::string out(1, d.At(0));
  if (precision > 0) {
    out.push_back('.');
    for (int j = 1; j <= precision; ++j) out.push_back(d.At(j));
  }
  // The exponent is read after rounding: 999.96 with three decimals carries to "1" with scale 4
  // and gives 1.000E+003. Zero has scale 0 and would otherwise show an exponent of -1.
  AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, letter, 3);
  return out;
}

// General: at most `maxDigits` significant digits (all when `round` is false), scientific when
// the exponent falls outside the range those digits can show. No sign.
std::string General(Decimal d, int maxDigits, bool round, char letter) {
  // Rounding comes before the range test because a carry can push the value out of range: 99999.5
  // at five digits becomes scale 6 and prints as 1E+05.
  if (round) RoundDigits(d, maxDigits);
  if (d.IsZero()) return "0";
  std::string out;
  // Small values stay in fixed form down to scale -3: 0.0001234 is written out, while 0.00001234
  // has scale -4 and becomes 1.234E-05.
  if (d.scale > maxDigits || d.scale < -3) {
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
      out.push_back('.');
      out.append(d.digits, 1);
    }
    AppendExponent(out, d.scale - 1, letter, 2);
    return out;
  }
  out = IntegerDigits(d);
  if (static_cast<int>(d.digits.size()) > d.scale) {
    out.push_back('.');
    // A negative scale is the number of zeros between the point and the first digit: 0.0012 is
    // "12" with scale -2. With a positive scale the loop does nothing and the fraction starts at
    // that index.
    for (int i = d.scale; i < 0; ++i) out.push_back('0');
    out.append(d.digits, static_cast<std::size_t>(std::max(d.scale, 0)));
  }
  return out;
}

// `rounded` supplies only the sign. The zero test reads `body`, since callers round a copy and
// their own Decimal may still hold the unrounded digits.
std::string WithSign(const Decimal& rounded, std::string body) {
  // A value that rounds to zero shows no sign ("-0.01" in "F1" is "0.0").
  bool zero = body.find_first_of("123456789") == std::string::npos;
  if (rounded.negative && !zero) body.insert(body.begin(), '-');
  return body;
}

// What kind of number a value is, for the formats that differ between them.
struct Number {
  Decimal decimal;
  bool integer = false;
  bool narrow = false;        // integer of at most 32 bits
  std::uint64_t bits = 0;     // two's-complement bits of an integer, for hex
  int defaultPrecision = 15;  // significant digits where the general format turns scientific
  // While this is set, `decimal` stays at zero, so a formatter must test it before using the
  // digits.
  bool special = false;       // NaN or an infinity
  std::string specialText;
};

std::optional<Number> ToNumber(const FormatArg& value) {
  Number n;
  const auto& v = value.value();
  if (auto* i = std::get_if<std::int64_t>(&v)) {
    n.integer = true;
    n.narrow = value.narrow();
    n.bits = static_cast<std::uint64_t>(*i);
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
    // fit in the signed type.
    std::uint64_t magnitude = *i < 0 ? 0 - static_cast<std::uint64_t>(*i) : static_cast<std::uint64_t>(*i);
    n.decimal = FromUnsigned(magnitude, *i < 0);
  } else if (auto* u = std::get_if<std::uint64_t>(&v)) {
    n.integer = true;
    n.narrow = value.narrow();
    n.bits = *u;
    n.decimal = FromUnsigned(*u, false);
  } else if (auto* f = std::get_if<float>(&v)) {
    if (!std::isfinite(*f)) {
      n.special = true;
      n.specialText = std::isnan(*f) ? "NaN" : (*f < 0 ? "-Infinity" : "Infinity");
    } else {
      n.decimal = FromFloating(*f);
    }
    // Only the switch to scientific depends on this, not the digits shown: the float 12345678 has
    // scale 8 and gives 1.2345678E+07 with all eight digits.
    n.defaultPrecision = 7;
  } else if (auto* d = std::get_if<double>(&v)) {
    if (!std::isfinite(*d)) {
      n.special = true;
      n.specialText = std::isnan(*d) ? "NaN" : (*d < 0 ? "-Infinity" : "Infinity");
    } else {
      n.decimal = FromFloating(*d);
    }
    n.defaultPrecision = 15;
  } else {
    return std::nullopt;
  }
  return n;
}

std::string DefaultNumberText(const Number& n) {
  if (n.special) return n.specialText;
  // Integers are written in full at any size and never turn scientific.
  if (n.integer) return WithSign(n.decimal, IntegerDigits(n.decimal));
  return WithSign(n.decimal, General(n.decimal, n.defaultPrecision, false, 'E'));
}

// ---- standard formats: one letter and an optional precision of up to two digits

std::optional<std::string> Standard(const Number& n, char letter, int precision) {
  // Tested before the letter, so NaN and infinities give their text even for D and X, which refuse
  // finite floats.
  if (n.special) return n.specialText;
  const bool upper = letter >= 'A' && letter <= 'Z';
  const char kind = static_cast<char>(upper ? letter : letter - 'a' + 'A');
  const Decimal& d = n.decimal;
  switch (kind) {
    case 'D': {
      if (!n.integer) return std::nullopt;
      std::string digits = IntegerDigits(d);
      // Padding counts digits without the sign, so -42 in "D5" is "-00042". A missing precision is
      // -1 and pads nothing.
      if (precision > static_cast<int>(digits.size())) {
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
      }
      return WithSign(d, digits);
    }
    case 'X': {
      if (!n.integer) return std::nullopt;
      // ToNumber widened the value to 64 bits; the mask removes the copied sign bits, so a narrow
      // -1 gives eight F digits rather than sixteen.
      std::uint64_t bits = n.narrow ? (n.bits & 0xFFFFFFFFu) : n.bits;
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, bits, 16);
      std::string hex(buf, res.ptr);
      if (upper) {
        for (char& c : hex) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
      }
      if (precision > static_cast<int>(hex.size())) {
        hex.insert(0, static_cast<std::size_t>(precision) - hex.size(), '0');
      }
      return hex;
    }
    case 'F':
      return WithSign(d, Fixed(d, precision < 0 ? 2 : precision, false));
    case 'N':
      return WithSign(d, Fixed(d, precision < 0 ? 2 : precision, true));
    case 'E':
      return WithSign(d, Scientific(d, precision < 0 ? 6 : precision, upper ? 'E' : 'e'));
    case 'P': {
      Decimal percent = d;
      // Moving the scale by two multiplies by 100 exactly: 0.1234 becomes 12.34. Zero is left out
      // to keep its scale at 0.
      if (!percent.IsZero()) percent.scale += 2;
      return WithSign(percent, Fixed(percent, precision < 0 ? 2 : precision, true)) + " %";
    }
    case 'G':
    case 'R': {
      char e = upper ? 'E' : 'e';
      // "G0" counts as having no precision, and R ignores the one it is given.
      if (kind == 'G' && precision > 0) return WithSign(d, General(d, precision, true, e));
      if (n.integer) return WithSign(d, IntegerDigits(d));
      return WithSign(d, General(d, n.defaultPrecision, false, e));
    }
    default:
      return std::nullopt;  // currency and unknown letters
  }
}

// ---- custom formats: digit placeholders, literals, sections

struct Token {
  // Percent and per mille signs become Literal tokens too; their effect on the value is kept in
  // Section::scalePower.
  enum Kind { IntDigit, FracDigit, Point, Literal } kind;
  bool zero = false;  // '0' rather than '#'
  std::string text;   // Literal
};

struct Section {
  std::vector<Token> tokens;
  int intCount = 0;
  // Counts from the first '0' up to the point, whatever follows it: "#0#" gives 2.
  int minInt = 0;  // digits shown before the point even when zero
  int maxFrac = 0;
  // Reaches to the last '0' after the point: "0.0#" gives 1 and "0.0#0" gives 3.
  int minFrac = 0;
  bool grouping = false;
  int scalePower = 0;  // from percent (+2), per mille (+3) and scaling commas (-3 each)
  bool hasDigits = false;
};

// Splits at semicolons that are neither quoted nor escaped. The views point into `format`, and the
// last push guarantees at least one section, which Custom relies on.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      // Steps over the escaped character. Inside quotes a backslash is ordinary text, as it is in
      // ParseSection.
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

Section ParseSection(std::string_view s) {
  Section sec;
  bool afterPoint = false;
  int pendingCommas = 0;  // commas right after an integer placeholder, not yet classified
  int firstZeroInt = -1;
  auto literal = [&](std::string_view text) {
    if (!sec.tokens.empty() && sec.tokens.back().kind == Token::Literal) {
      sec.tokens.back().text += text;
    } else {
      sec.tokens.push_back({Token::Literal, false, std::string(text)});
    }
  };
  // A comma's meaning depends on what follows. Before another integer placeholder it asks for
  // grouping, as in "#,##0"; otherwise each one divides by 1000, so "0,," shows 1234567890 as
  // 1235.
  auto settleCommas = [&](bool beforeDigit) {
    if (pendingCommas == 0) return;
    if (beforeDigit) {
      sec.grouping = true;
    } else {
      sec.scalePower -= 3 * pendingCommas;
    }
    pendingCommas = 0;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '0' || c == '#') {
      sec.hasDigits = true;
      if (afterPoint) {
        ++sec.maxFrac;
        if (c == '0') sec.minFrac = sec.maxFrac;
        sec.tokens.push_back({Token::FracDigit, c == '0', {}});
      } else {
        settleCommas(true);
        if (c == '0' && firstZeroInt < 0) firstZeroInt = sec.intCount;
        ++sec.intCount;
        sec.tokens.push_back({Token::IntDigit, c == '0', {}});
      }
      continue;
    }
    if (c == ',') {
      // Before any placeholder or after the point a comma means nothing.
      if (!afterPoint && sec.intCount > 0) ++pendingCommas;
      continue;
    }
    if (!afterPoint && c != '.') {
      // Anything but a placeholder ends a run of commas; they scale the number.
      settleCommas(false);
    }
    if (c == '.') {
      if (!afterPoint) {
        settleCommas(false);
        afterPoint = true;
        sec.tokens.push_back({Token::Point, false, {}});
      }
      continue;
    }
    if (c == '%') {
      sec.scalePower += 2;
      literal("%");
    } else if (c == '\\') {
      // The pre-increment consumes the escaped character; a backslash at the end of the section
      // adds nothing.
      if (i + 1 < s.size()) literal(s.substr(++i, 1));
    } else if (c == '\'' || c == '"') {
      std::size_t end = s.find(c, i + 1);
      // An unclosed quote runs to the end of the section.
      if (end == std::string_view::npos) end = s.size();
      literal(s.substr(i + 1, end - i - 1));
      i = end;
    } else if (static_cast<unsigned char>(c) == 0xE2 && s.substr(i, 3) == "\xE2\x80\xB0") {
      sec.scalePower += 3;  // per mille sign
      literal(s.substr(i, 3));
      // The loop's own increment steps over the third byte.
      i += 2;
    } else {
      // Other multi-byte characters pass through byte by byte and are whole again once the
      // literals merge.
      literal(s.substr(i, 1));
    }
  }
  // Commas that end a section without a point are still pending here and scale the number.
  settleCommas(false);
  sec.minInt = firstZeroInt < 0 ? 0 : sec.intCount - firstZeroInt;
  return sec;
}

// Formats the magnitude of `d` with one section; sets `isZero` to whether it rounded to zero.
std::string ApplySection(const Section& sec, Decimal d, bool& isZero) {
  // Scaling precedes rounding, so the decimals are those of the scaled value.
  if (!d.IsZero()) d.scale += sec.scalePower;
  RoundDigits(d, d.scale + sec.maxFrac);
  isZero = d.IsZero();

  // Below one the integer part is empty rather than "0", so 0.5 is ".5" in "#.##"; `minInt` puts
  // the zero back for "0.##".
  std::string integer = d.scale > 0 ? IntegerDigits(d) : std::string();
  if (static_cast<int>(integer.size()) < sec.minInt) {
    integer.insert(0, static_cast<std::size_t>(sec.minInt) - integer.size(), '0');
  }
  std::string fraction;
  // Fills all decimals, then drops zeros from the end down to `minFrac`: 1.5 in "0.0##" goes from
  // "500" to "5".
  for (int j = 0; j < sec.maxFrac; ++j) fraction.push_back(d.At(d.scale + j));
  while (static_cast<int>(fraction.size()) > sec.minFrac && fraction.back() == '0') fraction.pop_back();

  std::string out;
  const int len = static_cast<int>(integer.size());
  int intIndex = 0;
  bool integerShown = false;
  auto emitIntegerDigit = [&](int k) {
    out.push_back(integer[static_cast<std::size_t>(k)]);
    int right = len - 1 - k;
    if (sec.grouping && right > 0 && right % 3 == 0) out.push_back(',');
  };
  int fracIndex = 0;
  for (const Token& t : sec.tokens) {
    switch (t.kind) {
      case Token::IntDigit: {
        if (intIndex == 0) {
          // Digits beyond the placeholders all go to the first one.
          for (int k = 0; k < len - sec.intCount; ++k) emitIntegerDigit(k);
        }
        // Placeholders line up with the rightmost digits, and `k` is negative where the number is
        // too short. 12345 in "00-00" puts "12" at the first placeholder and gives "123-45".
        int k = len - sec.intCount + intIndex;
        if (k >= 0) emitIntegerDigit(k);
        ++intIndex;
        integerShown = true;
        break;
      }
      case Token::Point:
        // Without integer placeholders the integer digits are written at the point, so 12.5 in
        // ".00" is "12.50".
        if (!integerShown && sec.intCount == 0) {
          for (int k = 0; k < len; ++k) emitIntegerDigit(k);
          integerShown = true;
        }
        // The point disappears along with an empty fraction: 3 in "0.##" is "3".
        if (!fraction.empty()) out.push_back('.');
        break;
      case Token::FracDigit:
        if (fracIndex < static_cast<int>(fraction.size()))
          out.push_back(fraction[static_cast<std::size_t>(fracIndex)]);
        ++fracIndex;
        break;
      case Token::Literal:
        out += t.text;
        break;
    }
  }
  return out;
}

std::string Custom(const Number& n, std::string_view format) {
  if (n.special) return n.specialText;
  std::vector<std::string_view> parts = SplitSections(format);
  if (parts.size() > 3) parts.resize(3);
  std::vector<Section> sections;
  sections.reserve(parts.size());
  for (std::string_view p : parts) sections.push_back(ParseSection(p));

  Decimal magnitude = n.decimal;
  magnitude.negative = false;
  const bool negative = n.decimal.negative && !n.decimal.IsZero();
  // An empty section counts as absent, so the first one is used instead.
  const bool haveNegative = sections.size() >= 2 && !parts[1].empty();
  const bool haveZero = sections.size() >= 3 && !parts[2].empty();

  bool isZero = false;
  if (n.decimal.IsZero() && haveZero) return ApplySection(sections[2], magnitude, isZero);
  // A negative section must show the sign itself: -5 in "0;(0)" is "(5)".
  const Section& chosen = negative && haveNegative ? sections[1] : sections[0];
  std::string out = ApplySection(chosen, magnitude, isZero);
  // Catches values that only become zero by rounding: 0.3 in "0;-0;zero" gives "zero".
  if (isZero && haveZero) return ApplySection(sections[2], magnitude, isZero);
  // The minus goes before leading literals too, so -5 in "$0" is "-$5".
  if (negative && !haveNegative && !isZero) out.insert(out.begin(), '-');
  return out;
}

// On false, `precision` may already have changed, but `letter` is untouched.
bool IsStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty() || format.size() > 3) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  // -1 means no precision was given, which lets "F" take its default while "F0" asks for no
  // decimals.
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char p : format.substr(1)) {
      if (p < '0' || p > '9') return false;
      precision = precision * 10 + (p - '0');
    }
  }
  letter = c;
  return true;
}

}  // namespace

std::string DefaultText(const FormatArg& value) {
  const auto& v = value.value();
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  // The dereference needs every value other than text and bool to be a type that ToNumber accepts.
  return DefaultNumberText(*ToNumber(value));
}

// None can come only from Standard; a custom format always yields text.
std::optional<std::string> FormatWith(const FormatArg& value, std::string_view format) {
  std::optional<Number> n = ToNumber(value);
  if (!n) return DefaultText(value);  // texts and booleans take no format
  if (format.empty()) return DefaultNumberText(*n);
  char letter = 0;
  int precision = -1;
  if (IsStandard(format, letter, precision)) return Standard(*n, letter, precision);
  return Custom(*n, format);
}

}  // namespace Brenvik::Core::detail
