#pragma once
// The training table: integer columns "TrainLevel", "CoinCost", "AddMaxLife". No code loads it
// yet; it is kept for content that raises the endless mode's time budget for coins.

#include "data/CCSVFile.h"
#include "data/OrderedMap.h"

#include <cstdint>

struct STrainInfo {
  std::int32_t TrainLevel = 0;
  std::int32_t CoinCost = 0;
  std::int32_t AddMaxLife = 0;
};

class CTblTrain : public Brenvik::Core::CCSVFile<CTblTrain> {
 public:
  const STrainInfo* GetValue(std::int32_t trainLevel) const;  // none when absent

  bool ParserLine() override;
  void Destroy() override;

  Brenvik::Core::OrderedMap<std::int32_t, STrainInfo> Data;  // TrainLevel -> record
};
