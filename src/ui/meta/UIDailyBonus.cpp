/*
 * Pays coins by comparing the wall clock with a period start kept in PlayerPrefs. Start loads that
 * moment and the bonus size, then runs Tick, which calls UpdateTime once a second. LoadTime has to
 * come before the first UpdateTime, because an m_lastTime of 0 would look like a period that ended
 * long ago and pay at once.
 */
#include "ui/meta/UIDailyBonus.h"

#include "data/CTblConfig.h"
#include "data/CompositeFormat.h"
#include "data/GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

constexpr float kUpdateSeconds = 1;
constexpr double kDaySeconds = 86400;

// "yyyy-MM-dd HH:mm:ss" in local time back to seconds since the epoch; false when it is not one.
bool ParseLocal(const std::string& text, double& out) {
  std::tm tm{};
  std::istringstream in(text);
  in >> std::get_time(&tm, UIDailyBonus::kTimeFormat);
  if (in.fail()) return false;
  // A negative value makes mktime work out whether daylight saving applies. The zero left by the
  // initialiser would mean standard time and shift summer dates by an hour.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return false;
  out = static_cast<double>(t);
  return true;
}

}  // namespace

double UIDailyBonus::Now() {
  if (clock) return clock();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string UIDailyBonus::FormatLeft(double left) {
  // The whole time is rounded to seconds before it is split, so 59.6 s reads 00:01:00, never
  // 00:00:60.
  const float s = static_cast<float>(left);
  const int total = static_cast<int>(std::nearbyint(std::fmod(s, static_cast<float>(kDaySeconds))));
  return Brenvik::Core::Format("{0:00}:{1:00}:{2:00}", total / 3600, total % 3600 / 60, total % 60);
}

void UIDailyBonus::Start() {
  LoadTime();
  m_timeBonus = Brenvik::Core::CTblConfig::Instance().GetInt("RewardOnline");
  StartSequence(Tick());
}

spire::Sequence UIDailyBonus::Tick() {
  while (true) {
    UpdateTime();
    co_await spire::Wait(kUpdateSeconds);
  }
}

void UIDailyBonus::LoadTime() {
  if (spire::PlayerPrefs::HasKey(kPrefKey)) {
    const std::string stored = spire::PlayerPrefs::GetString(kPrefKey);
    // ParseLocal writes m_lastTime only on success. A text it rejects falls through to SaveTime,
    // as a missing key does.
    if (ParseLocal(stored, m_lastTime)) return;
    spire::Log::Warning("daily bonus: the stored time \"{}\" is not a date; the hour starts now", stored);
  }
  SaveTime();
}

void UIDailyBonus::SaveTime() {
  const double now = Now();
  // The stored text holds whole seconds, so the fraction is dropped here too and the value in
  // memory matches the saved one.
  m_lastTime = std::floor(now);
  spire::PlayerPrefs::SetString(
      kPrefKey, spire::Application::FormatLocalTime(static_cast<std::int64_t>(m_lastTime), kTimeFormat));
  spire::PlayerPrefs::Save();
}

void UIDailyBonus::UpdateTime() {
  // With a period of 3600 s, a start 3601 s ago gives -1 and pays; exactly 3600 s gives 0 and
  // waits for the next tick.
  double left = m_cooldownTime - (Now() - m_lastTime);
  if (left < 0) {
    GameData::Instance().ChangeCoin(m_timeBonus, true);
    // The new period starts now and not at the end of the old one, so extra time is dropped: 7300
    // s away pays once, not twice.
    SaveTime();
    left = m_cooldownTime;
  }
  if (spire::Text* t = m_LeftTime.Get()) t->text = FormatLeft(left);
  if (spire::Text* t = m_CoinNum.Get()) t->text = "+" + std::to_string(m_timeBonus);
}

void UIDailyBonus::VisitFields(spire::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("m_LeftTime", m_LeftTime);
  v.Field("m_CoinNum", m_CoinNum);
  v.Field("m_timeBonus", m_timeBonus);
  // The period is kept as double for the clock's precision; templates give it in float seconds.
  float cooldown = static_cast<float>(m_cooldownTime);
  v.Field("m_cooldownTime", cooldown);
  // Copied back because the visitor may have written a new value into the local variable.
  m_cooldownTime = cooldown;
}

void UIDailyBonus::Register() {
  spire::TypeRegistry::Register<UIDailyBonus, spire::Component>("UIDailyBonus");
}
