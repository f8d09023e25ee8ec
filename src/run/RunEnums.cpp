/*
 * Turns a game-over reason into its name; a value outside the enumeration leaves the switch and
 * reads as Falldown.
 */
#include "run/RunEnums.h"

std::string_view ToString(EGameOverReason reason) {
  switch (reason) {
    case EGameOverReason::Falldown:
      return "Falldown";
    case EGameOverReason::Overtime:
      return "Overtime";
    case EGameOverReason::Exhausted:
      return "Exhausted";
    case EGameOverReason::Ocean:
      return "Ocean";
  }
  return "Falldown";
}
