#pragma once
// The rank-player table: text columns "Name", "Nation", in file order. No code loads it yet.

#include "data/CCSVFile.h"

#include <string>
#include <vector>

struct SRankPlayer {
  std::string Name;
  std::string Nation;
};

class CTblRankPlayer : public Brenvik::Core::CCSVFile<CTblRankPlayer> {
 public:
  bool ParserLine() override;
  void Destroy() override;

  std::vector<SRankPlayer> Data;
};
