// Data tables: loading every shipped table cold (read, decipher, parse) and the lookups that
// screens make every frame.

#include "data/CTblAchievements.h"
#include "data/CTblConfig.h"
#include "data/CTblString.h"
#include "data/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "platform/Application.h"

#include <benchmark/benchmark.h>

namespace {

using Brenvik::Core::CTblConfig;
using Brenvik::Core::CTblString;

// Fixes the surroundings of the tables: preferences in memory, one language and one asset folder.
// It has to run before any table is loaded from the assets.
void Prepare() {
  spire::Log::SetLevel(spire::LogLevel::Warning);
  spire::PlayerPrefs::OpenInMemory();
  spire::Application::SetSystemLanguageForTesting("English");
  spire::Resources::SetRoot(SPIRE_ASSETS_DIR);
}

// What the home scene does on its first frame, from empty tables each time.
void BM_LoadAllTablesCold(benchmark::State& state) {
  Prepare();
  std::size_t rows = 0;
  for (auto _ : state) {
    // The tables are singletons that keep their rows between iterations, so they are emptied
    // first. From the second iteration on, freeing the previous rows is part of the measured time.
    CTblConfig::Instance().Destroy();
    CTblAchievements::Instance().Destroy();
    CTblString::Instance().Destroy();
    CTblConfig::Instance().LoadAsync(CTblConfig::kFileName, true);
    CTblAchievements::Instance().LoadAsync(CTblAchievements::kFileName, true);
    CTblString::Instance().Load();
    // The sizes are read straight after the load calls, so the benchmark relies on the rows being
    // in place when those calls return.
    rows = CTblConfig::Instance().keyValues.size() + CTblAchievements::Instance().Data.size() +
           CTblString::Instance().keyValues.size();
    benchmark::DoNotOptimize(rows);
  }
  // Holds the row total of the last iteration, not a sum over all of them.
  state.counters["rows"] = static_cast<double>(rows);
  // Each iteration loads three tables, hence the factor.
  state.counters["tables/s"] =
      benchmark::Counter(3.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadAllTablesCold)->Unit(benchmark::kMicrosecond);

// Parsing alone, on a deciphered language file of 2000 rows.
void BM_ParseLanguage2000Rows(benchmark::State& state) {
  Prepare();
  // One header line, then the rows; the text is assembled before the loop so that string building
  // is not timed.
  std::string text = "Key,Value\n";
  for (int i = 0; i < 2000; ++i)
    text += "Key_" + std::to_string(i) + ",A localised text number " + std::to_string(i) + "\n";
  for (auto _ : state) {
    // This overload takes the text itself, so neither reading a file nor deciphering is included.
    CTblString::Instance().Load(text);
    benchmark::DoNotOptimize(CTblString::Instance().keyValues.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLanguage2000Rows)->Unit(benchmark::kMicrosecond);

void BM_ConfigGetValue(benchmark::State& state) {
  Prepare();
  CTblConfig::Instance().LoadAsync(CTblConfig::kFileName, true);
  for (auto _ : state) {
    // The same key is asked for every time, so this is the cost of a repeated lookup and not an
    // average over the table.
    benchmark::DoNotOptimize(CTblConfig::Instance().GetValue("MoreGamesUrl_Android"));
  }
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConfigGetValue);

void BM_StringGetValue(benchmark::State& state) {
  Prepare();
  // The string table is shared by all benchmarks in the process. Without this call, the generated
  // rows of the parsing benchmark could still be in it.
  CTblString::Instance().Destroy();
  CTblString::Instance().Load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CTblString::Instance().GetValue("Achievement_PlayTimes_Infinite"));
  }
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StringGetValue);

// A HUD label per frame: look up and format.
void BM_StringGetValueFormatted(benchmark::State& state) {
  Prepare();
  CTblString::Instance().Destroy();
  CTblString::Instance().Load();
  int level = 0;
  for (auto _ : state) {
    // The increment comes before the remainder, so the argument runs 1, 2, up to 35, then 0, and
    // starts again. The text to format therefore changes from one call to the next.
    benchmark::DoNotOptimize(CTblString::Instance().GetValue("MyLevels", ++level % 36));
  }
  state.counters["texts/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StringGetValueFormatted);

// Needs no Prepare, since it formats plain values and touches no table. One iteration covers three
// texts, so the reported time is for all three together.
void BM_FormatNumbers(benchmark::State& state) {
  float height = 0;
  for (auto _ : state) {
    // The height grows each time so that the first format call does not see one constant value.
    height += 0.37f;
    benchmark::DoNotOptimize(Brenvik::Core::FormatValue(height, "F1"));
    benchmark::DoNotOptimize(Brenvik::Core::FormatValue(1234567, "N0"));
    benchmark::DoNotOptimize(Brenvik::Core::Format("{0:00}:{1:00}", 3, 7));
  }
}
BENCHMARK(BM_FormatNumbers);

}  // namespace
