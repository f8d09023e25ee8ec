/*
 * Fills the numbered items of a text with argument values. Format copies plain runs, resolves
 * doubled braces and hands each remaining opening brace to ParseItem; a parsed item gets its text
 * from FormatValue and its padding from AppendAligned. Faults do not stop the scan: the doubtful
 * part is copied or the value's default text is used, and ReportOnce logs it. The set of reported
 * formats is the only state this code keeps between calls, and a mutex guards it.
 */
#include "data/CompositeFormat.h"

#include "data/NumberFormat.h"
#include "engine/core/Log.h"

#include <mutex>
#include <unordered_set>

namespace Brenvik::Core {
namespace {

constexpr int kMaxIndex = 999;   // more arguments than any text needs
constexpr int kMaxWidth = 1000;  // alignment beyond this is a data error and is clamped

// Texts are formatted every frame (timers, heights); a broken one is reported once, not 60
// times a second. The set is bounded so that a stream of generated texts cannot grow it.
struct Reports {
  std::mutex mutex;
  std::unordered_set<std::string> formats;
};
Reports& TheReports() {
  static Reports reports;
  return reports;
}

// The format text alone is the key, so a second, different problem in the same text stays silent.
// From 256 recorded texts on, nothing more is logged.
void ReportOnce(std::string_view format, std::string_view problem) {
  Reports& r = TheReports();
  std::lock_guard lock(r.mutex);
  if (r.formats.size() >= 256) return;
  if (!r.formats.emplace(format).second) return;
  spire::Log::Warning("Format \"{}\": {}", format, problem);
}

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
    // takes one place.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool ReadNumber(std::string_view s, std::size_t& i, int limit, int& value) {
  std::size_t start = i;
  value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Once value exceeds the limit, further digits are consumed but not added, which keeps it from
    // overflowing: with limit 999, "12345" stops at 1234 while i still passes all five digits.
    if (value <= limit) value = value * 10 + (s[i] - '0');
    ++i;
  }
  return i > start;
}

void SkipBlanks(std::string_view s, std::size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}

struct Item {
  int index = 0;
  int width = 0;  // negative: left-aligned
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

// Parses the item starting at the "{" at `open`; false when it is not a well-formed item.
bool ParseItem(std::string_view s, std::size_t open, Item& item) {
  std::size_t i = open + 1;
  SkipBlanks(s, i);
  if (!ReadNumber(s, i, kMaxIndex, item.index)) return false;
  SkipBlanks(s, i);
  if (i < s.size() && s[i] == ',') {
    ++i;
    SkipBlanks(s, i);
    bool left = false;
    if (i < s.size() && s[i] == '-') {
      left = true;
      ++i;
    }
    int width = 0;
    if (!ReadNumber(s, i, kMaxWidth, width)) return false;
    item.width = left ? -width : width;
    SkipBlanks(s, i);
  }
  if (i < s.size() && s[i] == ':') {
    // The format runs to the first closing brace, so it cannot contain one: "{0:00}}}" with 5
    // gives "05" and then an escaped brace.
    std::size_t close = s.find('}', i + 1);
    if (close == std::string_view::npos) return false;
    item.format = s.substr(i + 1, close - i - 1);
    i = close;
  }
  if (i >= s.size() || s[i] != '}') return false;
  item.end = i + 1;
  return true;
}

void AppendAligned(std::string& out, const std::string& text, int width) {
  int size = static_cast<int>(CodePoints(text));
  int target = width < 0 ? -width : width;
  if (target > kMaxWidth) target = kMaxWidth;
  // With width 5, "42" gets three blanks in front, with -5 three behind; a text that is already
  // wider is not cut.
  std::size_t pad = size < target ? static_cast<std::size_t>(target - size) : 0;
  if (width > 0) out.append(pad, ' ');
  out += text;
  if (width < 0) out.append(pad, ' ');
}

}  // namespace

void ResetFormatWarningsForTesting() {
  Reports& r = TheReports();
  std::lock_guard lock(r.mutex);
  r.formats.clear();
}

std::string FormatValue(const FormatArg& value, std::string_view format) {
  std::optional<std::string> text = detail::FormatWith(value, format);
  if (text) return *text;
  ReportOnce(format, "the format does not apply to this value; its plain text is shown");
  return detail::DefaultText(value);
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  while (i < format.size()) {
    std::size_t next = format.find_first_of("{}", i);
    if (next == std::string_view::npos) {
      out.append(format.substr(i));
      break;
    }
    out.append(format.substr(i, next - i));
    i = next;
    char c = format[i];
    // Doubled braces are tested before ParseItem, so "{{0}}" gives "{0}" and takes no argument.
    if (i + 1 < format.size() && format[i + 1] == c) {  // "{{" or "}}"
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c == '}') {
      ReportOnce(format, "a lone \"}\" is shown as it stands (write \"}}\")");
      out.push_back('}');
      ++i;
      continue;
    }
    Item item;
    if (!ParseItem(format, i, item)) {
      ReportOnce(format, "a \"{\" that opens no valid item is shown as it stands (write \"{{\")");
      out.push_back('{');
      // Only the brace is consumed, so an item after it is still filled: "{ {0}" with 5 gives "{
      // 5".
      ++i;
      continue;
    }
    if (item.index >= static_cast<int>(args.size())) {
      ReportOnce(format, fmt::format("item {{{}}} has no argument ({} given); it is shown as written",
                                     item.index, args.size()));
      out.append(format.substr(i, item.end - i));
    } else {
      AppendAligned(out, FormatValue(args[static_cast<std::size_t>(item.index)], item.format), item.width);
    }
    i = item.end;
  }
  return out;
}

}  // namespace Brenvik::Core
