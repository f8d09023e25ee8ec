// Cross-promotion: the list request against a local server, the stored answer standing in when
// the server is down, rotation over records with cached pictures, the picture cache and its file
// names, and the promotion screen.

#include "ScenarioHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "platform/Application.h"
#include "platform/http/HttpGet.h"
#include "services/PromoMgr.h"
#include "services/UIPromo.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace spire;
namespace fs = std::filesystem;

namespace {

// A 2x1 PNG (one red, one blue pixel).
const std::string kPng = [] {
  const unsigned char bytes[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D,
                                 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8, 0xDD, 0x00, 0x00, 0x00,
                                 0x0F, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0x00,
                                 0x44, 0x0C, 0xFF, 0x01, 0x07, 0xFE, 0x01, 0xFE, 0x1D, 0x63, 0x31, 0x2A,
                                 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The length is passed because the data holds zero bytes; a string built from the pointer alone
  // would end at the first of them.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}();

// An HTTP server on the loopback address, running on a thread of its own. The constructor returns
// only once the server is running, so a test may send requests at once; the destructor ends the
// thread, which makes a server in an inner block go away at that block's end.
class LocalServer {
 public:
  LocalServer() {
    // The handler runs on a server thread, so lastQuery is to be read after the request has
    // finished, as the list test does after WaitIdle.
    server.Get("/index/index/promolist", [this](const httplib::Request& req, httplib::Response& res) {
      lastQuery = req.get_param_value("AppID") + "|" + req.get_param_value("lang");
      res.set_content("[{\"Title\":\"Other\"}]", "application/json");
    });
    // The same picture answers whatever name follows /pics/, so a test can put encoded slashes and
    // dots into the address and still get a valid PNG.
    server.Get(R"(/pics/(.*))",
               [](const httplib::Request&, httplib::Response& res) { res.set_content(kPng, "image/png"); });
    // 65536 bytes of plain text serve two tests: an answer larger than a 1024-byte limit, and a
    // successful answer that is no picture.
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(64 * 1024, 'x'), "text/plain");
    });
    server.Get("/toftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/x");
    });
    // Binding happens here, before the thread starts, so the port the system picked is known when
    // Base() is first called.
    port = server.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop() is called, hence the separate thread.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ~LocalServer() {
    // Stopping makes the listen call return so that join can finish. The join must stay:
    // destroying a std::thread that is still joinable ends the process.
    server.stop();
    thread.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::string lastQuery;
};

// Each test starts with an empty data folder, no stored list and no server address, in the Home
// scene. A test that wants a request stores the address itself before it calls Make().
class Promo : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("promo-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that never reached TearDown may have left under the same name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    // The harness member is built before SetUp runs, so these deletes reach its in-memory
    // preferences, and they come before a scene can create a manager that reads them.
    PlayerPrefs::DeleteKey("promolist");
    PlayerPrefs::DeleteKey(PromoMgr::kServerSetting);
    ASSERT_TRUE(h.LoadScene("Home"));
    h.Step();
  }
  void TearDown() override {
    PlayerPrefs::DeleteKey(PromoMgr::kServerSetting);
    Application::SetSystemLanguageForTesting("");
    fs::remove_all(dir);
  }
  // The frame stepped here lets the new manager begin its work, so callers can check IsBusy() at
  // once. Preferences it should see have to be set before the call.
  PromoMgr* Make() {
    GameObject* o = h.world().CreateGameObject("PromoMgr");
    PromoMgr* mgr = o->AddComponent<PromoMgr>();
    h.Step();
    return mgr;
  }
  // The download runs on a worker thread in real time, so the wait is on the wall clock: a fast
  // build steps hundreds of frames before the local server has even answered.
  void WaitIdle(PromoMgr* mgr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mgr->IsBusy() && std::chrono::steady_clock::now() < deadline) {
      h.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves only this helper; the calling test goes on after a timeout, with the
    // failure recorded.
    ASSERT_FALSE(mgr->IsBusy());
  }
  // Builds a record whose picture path comes from the manager's own naming, so a picture written
  // here lies where a download would put it. Without a picture the path is still set, but no file
  // exists there.
  SPromoInfo Record(const std::string& name, bool withPicture) {
    SPromoInfo info{name, "http://127.0.0.1/pics/" + name + ".png", "https://example.org/" + name, "", 0};
    info.PicPath = PromoMgr::GetLocalPicPath(info.PicUrl);
    if (withPicture) std::ofstream(info.PicPath, std::ios::binary) << kPng;
    return info;
  }
  // weakly_canonical resolves ".." even when the file does not exist, so a path is judged by where
  // it ends up. The added "/" keeps out a sibling folder whose name merely begins with the data
  // folder's name.
  bool InsideDataFolder(const std::string& path) {
    std::string a = fs::weakly_canonical(path).string(), b = fs::weakly_canonical(dir).string();
    return a.rfind(b + "/", 0) == 0;
  }

  spire::testing::ScenarioHarness h{540, 960};
  fs::path dir;
};

TEST_F(Promo, ListRequestIsStoredAndTheStoredTextStandsInWhenTheServerIsDown) {
  std::string base;
  {
    // The server lives only in this block, while its address stays in the preferences. The second
    // manager below therefore asks a port where this server no longer answers.
    LocalServer server;
    base = server.Base();
    PlayerPrefs::SetString(PromoMgr::kServerSetting, base);
    PromoMgr* mgr = Make();
    WaitIdle(mgr);
    EXPECT_EQ(PlayerPrefs::GetString("promolist"), "[{\"Title\":\"Other\"}]");
    EXPECT_EQ(server.lastQuery, Application::Identifier() + "|en");
    EXPECT_TRUE(mgr->m_promoList.empty()) << "the answer is kept as text, not turned into records";
    // The first manager has to be gone before the second is made, since a manager already alive
    // stays the only one; the step gives the removal a frame.
    spire::Destroy(mgr->gameObject());
    h.Step();
  }
  // The server is gone: the request fails and the stored answer stays.
  PromoMgr* mgr = Make();
  WaitIdle(mgr);
  EXPECT_EQ(PlayerPrefs::GetString("promolist"), "[{\"Title\":\"Other\"}]");
}

TEST_F(Promo, AnEmptyServerAddressSendsNoRequest) {
  PromoMgr* mgr = Make();
  EXPECT_FALSE(mgr->IsBusy());
  EXPECT_EQ(mgr->ServerAddress(), "");
}

// The game's first scene holds the manager; it lives to the end of the process, alone, and with
// no server address set it asks nothing.
TEST_F(Promo, TheFirstScenesManagerLivesThroughSceneLoadsAlone) {
  ASSERT_TRUE(h.LoadScene("Splash"));
  h.Step();
  auto all = [&] { return h.world().FindObjectsOfType<PromoMgr>(); };
  ASSERT_EQ(all().size(), 1u);
  const Ref<PromoMgr> first = all().front();
  EXPECT_EQ(PromoMgr::Instance(), first.Get());
  EXPECT_FALSE(first->IsBusy()) << "no address, no request";
  // The list returns to Splash, the scene that brings a manager with it, so a second copy would
  // show in the count.
  for (const char* scene : {"Home", "Splash", "Game"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(h.LoadScene(scene));
    h.Step(2);
    ASSERT_EQ(all().size(), 1u);
    EXPECT_EQ(all().front(), first.Get()) << "the first one lives on";
  }
}

TEST_F(Promo, LanguageIsZhOnlyForSimplifiedChinese) {
  // One entry has to spell out std::pair: it fixes the element type that the bare braces convert
  // to.
  for (auto [language, lang] : {std::pair{"ChineseSimplified", "zh"},
                                {"ChineseTraditional", "en"},
                                {"English", "en"},
                                {"Japanese", "en"}}) {
    // The address ends in a slash here and the result still has a single one before "index";
    // LocalServer::Base() covers the form without it.
    EXPECT_EQ(PromoMgr::ListRequestUrl("http://h/", "org.x", language),
              std::string("http://h/index/index/promolist?AppID=org.x&lang=") + lang)
        << language;
  }
}

TEST_F(Promo, ThreeRecordsRotateAndARecordWithoutPictureIsNotShown) {
  PromoMgr* mgr = Make();
  EXPECT_FALSE(mgr->ShowPromo()) << "empty list";
  // The records are put in by hand because a stored answer does not fill this list.
  mgr->m_promoList = {Record("a", true), Record("b", true), Record("c", true)};
  std::vector<std::string> shown;
  // Four calls over three records, so the last one has to wrap round to "a".
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(mgr->ShowPromo());
    GameObject* screen = h.Find("Canvas/UIPromo");
    ASSERT_NE(screen, nullptr);
    shown.push_back(screen->GetComponent<UIPromo>()->m_promoInfo.Title);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
  h.Step();
  EXPECT_EQ(h.world().FindObjectsOfType<UIPromo>(true).size(), 1u) << "the screen is reused";
  UIPromo* promo = h.Find("Canvas/UIPromo")->GetComponent<UIPromo>();
  ASSERT_TRUE(promo->m_Pic && promo->m_Pic->sprite);
  EXPECT_EQ(promo->m_Pic->sprite->pivot, (Vector2{0, 0}));

  // The banner has a list and an index of its own, so the rotation above does not affect this
  // check.
  mgr->m_promoBannerList = {Record("nopic", false)};
  EXPECT_FALSE(mgr->ShowPromoBanner());
  EXPECT_EQ(mgr->m_promoBannerIndex, 0) << "the index stays";
  EXPECT_EQ(h.Find("Canvas/UIPromo_Banner"), nullptr);

  promo->OnClick_Close();
  h.Step();
  EXPECT_EQ(h.Find("Canvas/UIPromo"), nullptr);
}

TEST_F(Promo, LocalPicturePathsStayPlainFileNamesInsideTheDataFolder) {
  const std::string local = PromoMgr::GetLocalPicPath("http://cdn.example/promo/abc.png");
  // Only the last part of the address is kept, so "promo/" is gone. The comparison is on text, so
  // the double slash is part of the expected value.
  EXPECT_EQ(local, dir.string() + "//abc.png");
  // The names climb with "..", write slashes, dots or backslashes as %2f, %2e and %5c, carry
  // control bytes as %00 and %0a, or are missing altogether.
  for (const char* hostile :
       {"http://h/p/../../x", "http://h/p/a%2f..%2fb", "http://h/p/..", "http://h/p/%2e%2e",
        "http://h/p/a%5c..%5c..%5cb", "http://h/p/x%00y%0a.png", "http://h/"}) {
    const std::string path = PromoMgr::GetLocalPicPath(hostile);
    EXPECT_TRUE(InsideDataFolder(path)) << hostile << " -> " << path;
    const std::string name = PromoMgr::PlainFileName(hostile);
    EXPECT_EQ(name.find_first_of("/\\"), std::string::npos) << hostile;
    EXPECT_EQ(name.find(".."), std::string::npos) << hostile;
    // The cast matters where char is signed: a byte from 0x80 up would be negative and fail the
    // comparison.
    for (char c : name) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << hostile;
  }
}

TEST_F(Promo, APictureDownloadWritesAPngAndFailuresWriteNothing) {
  LocalServer server;
  PromoMgr* mgr = Make();
  SPromoInfo good{"g", server.Base() + "/pics/a%2f..%2f..%2fg.png", "", "", 0};
  good.PicPath = PromoMgr::GetLocalPicPath(good.PicUrl);
  // Nothing is expected to listen on port 1, so this download fails at the connection, while the
  // one below gets an answer whose content is not a picture.
  SPromoInfo missing{"m", "http://127.0.0.1:1/none.png", "", "", 0};
  missing.PicPath = PromoMgr::GetLocalPicPath(missing.PicUrl);
  SPromoInfo notPicture{"n", server.Base() + "/big", "", "", 0};
  notPicture.PicPath = PromoMgr::GetLocalPicPath(notPicture.PicUrl);
  mgr->LoadPicFromWeb(good);
  mgr->LoadPicFromWeb(missing);
  mgr->LoadPicFromWeb(notPicture);
  WaitIdle(mgr);
  ASSERT_TRUE(fs::is_regular_file(good.PicPath));
  EXPECT_TRUE(InsideDataFolder(good.PicPath));
  std::ifstream in(good.PicPath, std::ios::binary);
  std::string head(8, '\0');
  // Eight bytes are the length of the PNG signature, enough to tell that a PNG was written.
  in.read(head.data(), 8);
  EXPECT_EQ(head, kPng.substr(0, 8));
  EXPECT_FALSE(fs::exists(missing.PicPath));
  EXPECT_FALSE(fs::exists(notPicture.PicPath));
}

TEST_F(Promo, RequestsKeepToTheirLimits) {
  LocalServer server;
  struct Case {
    std::string path;
    http::Options options;
    bool ok;
  };
  http::Options small;
  small.maxBytes = 1024;
  // The same 65536 bytes pass with default options and fail with maxBytes at 1024, so the limit
  // alone decides. The other two fail on a redirect that leaves http and on a path with no
  // handler.
  for (const Case& c : {Case{"/big", {}, true}, Case{"/big", small, false}, Case{"/toftp", {}, false},
                        Case{"/missing", {}, false}}) {
    auto request = http::HttpGet::Start(server.Base() + c.path, c.options);
    while (!request->Done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(request->Result().ok, c.ok) << c.path << ": " << request->Result().error;
    if (!c.ok) {
      EXPECT_FALSE(request->Result().error.empty()) << c.path;
    }
  }
  // Here ftp is the address asked for, not the target of a redirect as in the case above.
  auto ftp = http::HttpGet::Start("ftp://127.0.0.1/x");
  while (!ftp->Done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(ftp->Result().ok) << "only http and https";
}

}  // namespace
