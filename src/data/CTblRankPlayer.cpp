/*
 * Collects each row's two texts without checking for duplicates; an absent column reads as empty.
 */
#include "data/CTblRankPlayer.h"

bool CTblRankPlayer::ParserLine() {
  RequireColumns({"Name", "Nation"});
  SRankPlayer p;
  p.Name = ReadString("Name").value_or("");
  p.Nation = ReadString("Nation").value_or("");
  Data.push_back(std::move(p));
  return true;
}

void CTblRankPlayer::Destroy() { Data.clear(); }
