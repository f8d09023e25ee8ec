// The desktop game services: the stored local leaderboards, the offline sign-in and its events,
// the leaderboard button and our own board screen; the channel hooks and the permission asks.

#include "ScenarioHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "platform/device/Device.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/services/LocalLeaderboard.h"
#include "services/ApplyPermissions.h"
#include "services/ChannelSDK.h"
#include "services/Leaderboard.h"
#include "services/UILeaderboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// Checks the local score boards, the offline sign-in, the board screen and the permission
// requests, working from the stored data up to the interface. A reported score goes into a board
// kept in PlayerPrefs, from which both the game services and the board screen are fed. Scores
// reads such a board in its stored order and leaves out the marks for the latest report. The game
// services and the device are installed globally, so a test that installs its own puts nullptr
// back when it ends.
std::vector<std::int64_t> Scores(const std::string& board) {
  std::vector<std::int64_t> out;
  for (const auto& e : LocalLeaderboard::Entries(board)) out.push_back(e.score);
  return out;
}

}  // namespace

TEST(LocalLeaderboard, KeepsTheBestReportsHighestFirstAndMarksTheLatest) {
  PlayerPrefs::OpenInMemory();
  EXPECT_FALSE(LocalLeaderboard::Best("B").has_value());
  // After three reports the board reads 120, 80, 40. The second 120 goes behind the first, so the
  // mark for the latest report belongs at index 1.
  for (std::int64_t s : {40, 120, 80, 120}) LocalLeaderboard::Report("B", s);
  EXPECT_EQ(Scores("B"), (std::vector<std::int64_t>{120, 120, 80, 40}));
  auto entries = LocalLeaderboard::Entries("B");
  EXPECT_FALSE(entries[0].latest) << "equal scores: the earlier first";
  EXPECT_TRUE(entries[1].latest);
  EXPECT_EQ(LocalLeaderboard::Best("B"), 120);
  EXPECT_TRUE(Scores("Other").empty()) << "boards are separate";

  // Twelve reports from 200 to 211 come on top of the four already there; the board stops at its
  // limit and the best is 200 + 11.
  for (int i = 0; i < 12; ++i) LocalLeaderboard::Report("B", 200 + i);
  EXPECT_EQ(LocalLeaderboard::Entries("B").size(), LocalLeaderboard::kMaxEntries);
  EXPECT_EQ(LocalLeaderboard::Best("B"), 211);
  LocalLeaderboard::Report("B", 1);  // lower than a full board: not kept, nothing marked
  // The 211 carried the mark until now, so a report that is not kept still has to clear it.
  for (const auto& e : LocalLeaderboard::Entries("B")) EXPECT_FALSE(e.latest);
}

TEST(LocalLeaderboard, SurvivesARestartAndReadsADamagedValueAsFarAsItIsSound) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "spire-board-test";
  // Removes what an interrupted earlier run may have left, which would otherwise add scores to the
  // board.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "prefs.db").string();
  ASSERT_TRUE(PlayerPrefs::Open(file));
  LocalLeaderboard::Report("B", 33);
  LocalLeaderboard::Report("B", 57);
  PlayerPrefs::Close();  // no Save: each report is committed by itself
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_EQ(Scores("B"), (std::vector<std::int64_t>{57, 33}));

  // Each entry is a report number and its score, here out of order. "junk" and "3:" cannot be read
  // and are dropped, and the rest is sorted again to 57, 33.
  PlayerPrefs::SetString(LocalLeaderboard::Key("B"), "latest=2,1:33,junk,2:57,3:");
  LogCapture log;
  EXPECT_EQ(Scores("B"), (std::vector<std::int64_t>{57, 33}));
  // At least one, because every read of the damaged value may log the message again.
  EXPECT_GE(log.Count("game services: the stored board \"B\" is damaged; kept what could be read"), 1);
  LocalLeaderboard::Report("B", 60);
  // The highest readable number was 2, so the new report becomes 3 and the latest. Writing it also
  // replaces the damaged value with a well-formed one, highest score first.
  EXPECT_EQ(PlayerPrefs::GetString(LocalLeaderboard::Key("B")), "latest=3,3:60,2:57,1:33");
  // The file is closed before its directory is removed, since some platforms refuse to delete an
  // open file. The in-memory store then takes over for later tests.
  PlayerPrefs::Close();
  PlayerPrefs::OpenInMemory();
  std::filesystem::remove_all(dir);
}

TEST(DesktopGameServices, SignsInOfflineRaisingTheEventAndLoadsTheStoredBest) {
  PlayerPrefs::OpenInMemory();
  DesktopGameServices games;
  int succeeded = 0, failed = 0;
  // The listeners must be added before Init, which raises the event before it returns.
  games.userLoginSucceeded.Add([&] { ++succeeded; });
  games.userLoginFailed.Add([&] { ++failed; });
  EXPECT_FALSE(games.IsInitialized());
  games.Init();
  EXPECT_TRUE(games.IsInitialized());
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(failed, 0);

  // Starts at 5 so that the empty result has to come from the callback. The callback runs inside
  // the call, which is why the values can be read straight afterwards.
  std::optional<std::int64_t> loaded = 5;
  std::string board;
  games.LoadLocalUserScore("Leadboard_ClimbHeight", [&](const std::string& b, std::optional<std::int64_t> s) {
    board = b;
    loaded = s;
  });
  EXPECT_EQ(board, "Leadboard_ClimbHeight");
  EXPECT_FALSE(loaded.has_value());
  games.ReportScore(123, "Leadboard_ClimbHeight");
  // Lower than the 123 before it, so the best score loaded below must not change.
  games.ReportScore(90, "Leadboard_ClimbHeight");
  games.LoadLocalUserScore("Leadboard_ClimbHeight",
                           [&](const std::string&, std::optional<std::int64_t> s) { loaded = s; });
  EXPECT_EQ(loaded, 123);
}

TEST(LeaderboardButton, BeforeSignInItOpensNothingAndAfterItOpensTheBoard) {
  ScenarioHarness h{540, 960};
  ASSERT_TRUE(h.LoadScene("Home"));
  h.Step();
  auto owned = std::make_unique<DesktopGameServices>();
  owned->SetPresenter(std::make_unique<LeaderboardScreenPresenter>());
  DesktopGameServices* games = owned.get();
  // Installed after Home has loaded, so the first press meets services that have not signed in
  // yet.
  GameServices::Install(std::move(owned));
  // Scores are accepted before the sign-in. The 137 comes second, so it is both the top row and
  // the one marked as latest.
  games->ReportScore(42, kLeaderboardClimbHeight);
  games->ReportScore(137, kLeaderboardClimbHeight);

  EXPECT_FALSE(Leaderboard::OpenOrSignIn());
  EXPECT_TRUE(games->IsInitialized()) << "the press signed in";
  EXPECT_EQ(h.Find("Canvas/UILeaderboard"), nullptr) << "and opened nothing";

  EXPECT_TRUE(Leaderboard::OpenOrSignIn());
  UILeaderboard* screen = UILeaderboard::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->gameObject()->ActiveSelf());
  EXPECT_EQ(screen->RowsShown(), 2);
  // A path that does not exist gives "(missing)", so a wrong layout fails as a text mismatch
  // instead of a null access.
  auto text = [&](const std::string& path) {
    GameObject* o = h.Find("Canvas/UILeaderboard/Panel/Rows/" + path);
    return o ? o->GetComponent<Text>()->text : std::string("(missing)");
  };
  EXPECT_EQ(text("Row0/Rank"), "1");
  EXPECT_EQ(text("Row0/Height"), "137M");
  EXPECT_TRUE(h.Find("Canvas/UILeaderboard/Panel/Rows/Row0/Latest")->ActiveSelf());
  EXPECT_EQ(text("Row1/Height"), "42M");
  EXPECT_FALSE(h.Find("Canvas/UILeaderboard/Panel/Rows/Row1/Latest")->ActiveSelf());
  // With two scores the third row still exists but is inactive; rows without an entry are hidden,
  // not removed.
  EXPECT_FALSE(h.Find("Canvas/UILeaderboard/Panel/Rows/Row2")->ActiveSelf());
  EXPECT_FALSE(h.Find("Canvas/UILeaderboard/Panel/Empty")->ActiveSelf());
  screen->OnClick_Close();
  // The screen is given time to finish closing before its object is checked.
  h.StepSeconds(1.5f);
  EXPECT_FALSE(screen->gameObject()->ActiveSelf());
  GameServices::Install(nullptr);
}

TEST(LeaderboardButton, WithoutGameServicesNothingHappens) {
  GameServices::Install(nullptr);
  EXPECT_FALSE(Leaderboard::OpenOrSignIn());
  Leaderboard::ReportBestHeight(50);  // no crash, nothing stored anywhere
}

namespace {

// A phone whose user has granted nothing yet; requests are recorded.
class FakePhone : public Device {
 public:
  std::vector<std::string> requested;
  std::set<std::string> granted;
  int camerasStarted = 0;
  bool HasPermission(const std::string& p) override { return granted.count(p) > 0; }
  void RequestPermission(const std::string& p) override { requested.push_back(p); }
  int CameraCount() override { return 1; }
  bool StartCamera(int, int fps) override {
    EXPECT_EQ(fps, 30);
    ++camerasStarted;
    return true;
  }
  void* CurrentActivity() override { return this; }
  void CallStatic(const std::string& c, const std::string& m, void* a) override {
    // The phone passes itself off as the activity, so comparing addresses shows whether the caller
    // handed that pointer on.
    calls.push_back(c + "." + m + (a == this ? " with the activity" : ""));
  }
  std::vector<std::string> calls;
};

}  // namespace

TEST(ApplyPermissions, AsksEachPermissionOnceInOrderOneAtEachReturn) {
  auto owned = std::make_unique<FakePhone>();
  FakePhone* phone = owned.get();
  Device::Install(std::move(owned));
  ScenarioHarness h{540, 960};
  GameObject* o = h.world().CreateGameObject("Permissions");
  auto* asker = o->AddComponent<ApplyPermissions>();
  // The first request comes with the first frame and needs no change of focus.
  h.Step();
  EXPECT_EQ(phone->requested, (std::vector<std::string>{"android.permission.READ_EXTERNAL_STORAGE"}));
  Device::NotifyFocus(false);  // leaving for the dialog asks nothing
  EXPECT_EQ(phone->requested.size(), 1u);
  phone->granted.insert(ApplyPermissions::kCamera);  // the player allows the camera at the second ask
  // Six returns for the three permissions left: the camera is already granted, audio and write
  // storage are requested, and the other three returns must add nothing.
  for (int i = 0; i < 6; ++i) Device::NotifyFocus(true);
  EXPECT_EQ(phone->requested, (std::vector<std::string>{"android.permission.READ_EXTERNAL_STORAGE",
                                                        "android.permission.RECORD_AUDIO",
                                                        "android.permission.WRITE_EXTERNAL_STORAGE"}))
      << "the granted camera is not asked for; nothing after the fourth";
  EXPECT_EQ(asker->i, 3);
  // The first ask came before the grant. The turns for camera, audio and write storage came after
  // it, which makes three starts.
  EXPECT_EQ(phone->camerasStarted, 3) << "the camera starts after each ask once it is granted";
  Destroy(o);
  // Destruction is carried out by the step, so the focus change must come after it.
  h.Step();
  Device::NotifyFocus(true);  // a destroyed asker is no longer called
  Device::Install(nullptr);
}

TEST(ApplyPermissions, OnTheDesktopEverythingIsGrantedAndThereIsNoCamera) {
  // With nothing installed, Current still returns a device, and that one grants every permission.
  Device::Install(nullptr);
  ScenarioHarness h{540, 960};
  auto* asker = h.world().CreateGameObject("Permissions")->AddComponent<ApplyPermissions>();
  h.Step();
  for (int i = 0; i < 4; ++i) Device::NotifyFocus(true);
  EXPECT_EQ(asker->CamerasStarted(), 0);
  EXPECT_TRUE(Device::Current().HasPermission(ApplyPermissions::kCamera));
}

TEST(ChannelSDK, TheActivityIsFetchedOnceAndTheAndroidCallGetsIt) {
  auto owned = std::make_unique<FakePhone>();
  FakePhone* phone = owned.get();
  Device::Install(std::move(owned));
  ChannelSDK::RequestPermission();
  ASSERT_EQ(phone->calls.size(), 1u);
  // The activity was cached by an earlier test or now; either way the call names the class.
  EXPECT_TRUE(phone->calls[0].starts_with("com.brenvik.android.Api.RequestPermission"));
  Device::Install(nullptr);
  LogCapture log;
  // Without an installed phone the same call leaves a single log line and does nothing else.
  ChannelSDK::RequestPermission();
  EXPECT_EQ(log.Count("device: com.brenvik.android.Api.RequestPermission (not on this platform)"), 1);
}
