#pragma once
// UIDailyBonus: the online-time bonus. While its object is active it counts down an hour from the
// moment stored under "DailyBonus" (local time "yyyy-MM-dd HH:mm:ss"; the first start stores
// now), then credits "RewardOnline" coins of the configuration table and starts the next hour.
// One grant per update however long the game was away. Shows the time left as "hh:mm:ss" and
// the bonus as "+N". It sits on the home screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace spire {
class Text;
}

class UIDailyBonus : public spire::Component {
 public:
  static constexpr const char* kPrefKey = "DailyBonus";
  static constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

  spire::Ref<spire::Text> m_LeftTime;
  spire::Ref<spire::Text> m_CoinNum;
  std::int32_t m_timeBonus = 100;
  double m_cooldownTime = 3600;  // seconds
  double m_lastTime = 0;         // seconds since the epoch: start of the current period

  void UpdateTime();
  void SaveTime();
  void LoadTime();

  // Seconds since the epoch (fractional); the wall clock unless a test sets `clock`.
  static double Now();
  static inline std::function<double()> clock;
  // "hh:mm:ss" of a number of seconds, rounded to the nearest second.
  static std::string FormatLeft(double left);

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Start() override;

 private:
  spire::Sequence Tick();
};
