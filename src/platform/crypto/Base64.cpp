#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <climits>

namespace spire::crypto {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  // EVP_EncodeBlock takes an int length; tables and preference values are far below that.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (!IsBlank(c)) clean.push_back(c);
  }
  if (clean.empty()) return std::string();
  if (clean.size() % 4 != 0 || clean.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;

  // EVP_DecodeBlock accepts some things RFC 4648 does not (inner padding, stray blanks), so the
  // text is checked here first; it also does not remove the bytes the padding stands for.
  std::size_t padding = 0;
  if (clean.back() == '=') padding = clean[clean.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < clean.size() - padding; ++i) {
    if (!IsAlphabet(clean[i])) return std::nullopt;
  }

  std::string out(clean.size() / 4 * 3, '\0');
  int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
  out.resize(out.size() - padding);
  return out;
}

}  // namespace spire::crypto
