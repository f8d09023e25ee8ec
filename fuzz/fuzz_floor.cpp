// The floor compiler: a layout parsed and turned into its template text. Loading the templates
// it makes is the template target's work (its seeds include the generated floors).
#include "FloorLayout.h"
#include "FuzzTarget.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto layout = floors::Parse(fuzz::Text(data, size), "fuzz.floor", error);
  if (!layout) {
    if (error.rfind("fuzz.floor:", 0) != 0) std::abort();  // every refusal says file:line
    return 0;
  }
  std::string text = floors::BuildTemplate(*layout).dump(1);
  if (text.size() > 16u * 1024 * 1024) std::abort();  // a layout can never make a runaway template
  return 0;
}
