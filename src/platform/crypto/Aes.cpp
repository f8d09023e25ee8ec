/*
 * Sends encryption and both kinds of decryption through one helper, which checks sizes, sets up an
 * OpenSSL context, feeds it the whole input and trims the output. The public functions differ in
 * direction, padding and the length checks they make first. Failures come back as none, and the
 * deleter frees the context on every path.
 */
#include "platform/crypto/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace spire::crypto {
namespace {

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// One pass of EVP over the whole input. `encrypt` selects the direction; `padding` turns PKCS#7
// on or off.
std::optional<std::string> Run(std::string_view input, std::string_view key, std::string_view iv,
                               bool encrypt, bool padding) {
  // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so a shorter text would be
  // read past its end.
  if (key.size() != kAesKeyBytes || iv.size() != kAesBlockBytes) return std::nullopt;
  // EVP counts in int; keeping one block spare lets the padded length fit as well.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockBytes) return std::nullopt;
  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1) {
    return std::nullopt;
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);

  // Padding adds 1 to 16 bytes, so 16 bytes of input become 32 and 20 also become 32.
  std::string out(input.size() + kAesBlockBytes, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(input), static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  int tail = 0;
  // With padding on, this writes the last block when encrypting and checks the padding when
  // decrypting.
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  return Run(plain, key, iv, true, true);
}

std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  if (cipher.empty() || cipher.size() % kAesBlockBytes != 0) return std::nullopt;
  return Run(cipher, key, iv, false, true);
}

std::optional<std::string> AesCbcDecryptBlocks(std::string_view cipher, std::string_view key,
                                               std::string_view iv) {
  // Drops a partial last block: 40 bytes are cut to 32, and 15 bytes leave nothing.
  std::string_view whole = cipher.substr(0, cipher.size() - cipher.size() % kAesBlockBytes);
  if (whole.empty()) return std::nullopt;
  return Run(whole, key, iv, false, false);
}

}  // namespace spire::crypto
