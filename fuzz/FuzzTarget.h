#pragma once
// Shared by the fuzz targets: each target file defines LLVMFuzzerTestOneInput. Built with
// libFuzzer (SPIRE_FUZZ=ON, clang) it is a fuzzer; linked with Replay.cpp it is the regression
// runner that feeds it the seed files and every input that once crashed it.

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The log stays quiet (a fuzzer would spend its time writing lines) but lines are still formatted.
void QuietLog();

}  // namespace fuzz
