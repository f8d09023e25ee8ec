// build_floors: turns the floor layouts in content/floors/*.floor into floor templates.
//   build_floors OUTPUT_PREFABS_DIR LAYOUT...
// Each layout becomes OUTPUT_PREFABS_DIR/<folder>/<name>.json. A broken layout stops the build
// with "file:line: message".

#include "FloorLayout.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace {
// Whole millimetres are plenty; shorter numbers keep the templates readable.
void RoundNumbers(nlohmann::json& j) {
  if (j.is_number_float())
    j = std::round(j.get<double>() * 10000.0) / 10000.0;
  else if (j.is_structured())
    for (auto& e : j) RoundNumbers(e);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: build_floors OUTPUT_PREFABS_DIR LAYOUT...\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::set<std::string> names;
  std::vector<floors::Layout> layouts;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    if (!in) {
      std::fprintf(stderr, "build_floors: cannot read %s\n", argv[i]);
      return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto layout = floors::Parse(ss.str(), argv[i], error);
    if (!layout) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    if (!names.insert(layout->folder + "/" + layout->name).second) {
      std::fprintf(stderr, "build_floors: two layouts are named %s\n", layout->name.c_str());
      return 1;
    }
    layouts.push_back(*layout);
  }
  // The folders written here hold generated templates only: templates of layouts that were
  // removed must not linger.
  std::set<std::string> folders;
  for (const auto& l : layouts) folders.insert(l.folder);
  for (const auto& folder : folders) {
    std::filesystem::create_directories(out / folder);
    for (const auto& entry : std::filesystem::directory_iterator(out / folder))
      if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
  }
  for (const auto& l : layouts) {
    nlohmann::json floor = floors::BuildTemplate(l);
    RoundNumbers(floor);
    std::ofstream(out / l.folder / (l.name + ".json")) << floor.dump(1) << "\n";
  }
  return 0;
}
