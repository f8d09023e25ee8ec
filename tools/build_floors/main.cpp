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
  // Every broken layout is reported before the build stops, not just the first.
  bool failed = false;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s:0: cannot read the file\n", argv[i]);
      failed = true;
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto layout = floors::Parse(ss.str(), argv[i], error);
    if (!layout) {
      std::fprintf(stderr, "%s\n", error.c_str());
      failed = true;
      continue;
    }
    if (!names.insert(layout->folder + "/" + layout->name).second) {
      std::fprintf(stderr, "%s:0: another layout is named %s\n", argv[i], layout->name.c_str());
      failed = true;
      continue;
    }
    layouts.push_back(*layout);
  }
  if (failed) return 1;
  // The folders written here hold generated templates only: templates of layouts that were
  // removed must not linger.
  std::set<std::string> folders;
  for (const auto& l : layouts) folders.insert(l.folder);
  try {
    for (const auto& folder : folders) {
      std::filesystem::create_directories(out / folder);
      for (const auto& entry : std::filesystem::directory_iterator(out / folder))
        if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
    }
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "build_floors: %s\n", e.what());
    return 1;
  }
  for (const auto& l : layouts) {
    nlohmann::json floor = floors::BuildTemplate(l);
    RoundNumbers(floor);
    std::filesystem::path file = out / l.folder / (l.name + ".json");
    std::ofstream f(file);
    f << floor.dump(1) << "\n";
    f.close();
    if (!f) {
      std::fprintf(stderr, "build_floors: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
