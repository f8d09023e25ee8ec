/*
 * Turns each row of the training table into a record in Data, keyed by training level, which
 * GetValue then looks up.
 */
#include "data/CTblTrain.h"

#include "engine/core/Log.h"

const STrainInfo* CTblTrain::GetValue(std::int32_t trainLevel) const { return Data.Find(trainLevel); }

bool CTblTrain::ParserLine() {
  RequireColumns({"TrainLevel", "CoinCost", "AddMaxLife"});
  STrainInfo t;
  t.TrainLevel = ReadInt("TrainLevel");
  t.CoinCost = ReadInt("CoinCost");
  t.AddMaxLife = ReadInt("AddMaxLife");
  // Leaves before Add, so a bad row cannot take its level from a good one further down.
  if (RowHasBadCell()) return true;
  if (!Data.Add(t.TrainLevel, t)) {
    spire::Log::Error("{} row {}: training level {} is already defined; the first one is kept", FileName(),
                      RowNumber(), t.TrainLevel);
  }
  return true;
}

void CTblTrain::Destroy() { Data.Clear(); }
