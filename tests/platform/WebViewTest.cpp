// The web view's routing: the game's pages, the message scheme, external addresses and the
// back action, with a recording presenter in place of the drawing.

#include "ScenarioHarness.h"

#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/webview/WebView.h"

#include <gtest/gtest.h>

using namespace spire;
using spire::testing::ScenarioHarness;

namespace {

// One ShowPage call as the surface received it. The HTML itself is not kept, only whether there
// was some, which tells a real page from the not-found notice.
struct Shown {
  std::string address;
  int status = 0;
  bool hasHtml = false;
};

// Stands in for the drawing and keeps a record. Its surfaces hold a plain reference and write
// their calls back here, so the presenter must outlive each surface it makes.
class RecordingPresenter : public WebViewPresenter {
 public:
  std::vector<Shown> pages;
  int surfaces = 0, visibleChanges = 0;
  bool visible = false;

  std::unique_ptr<WebViewSurface> CreateSurface(WebView&) override {
    ++surfaces;
    return std::make_unique<Surface>(*this);
  }

 private:
  struct Surface : WebViewSurface {
    explicit Surface(RecordingPresenter& p) : p(p) {}
    void ShowPage(const std::string& html, const std::string& address, int status) override {
      p.pages.push_back({address, status, !html.empty()});
    }
    void SetFrame(const WebViewFrame&) override {}
    void SetVisible(bool v, float) override {
      p.visible = v;
      ++p.visibleChanges;
    }
    void ClearCache() override {}
    RecordingPresenter& p;
  };
};

class WebViewRouting : public ::testing::Test {
 protected:
  // The presenter goes in before the view is created, and URL opening is switched off so that a
  // followed link cannot start a browser during the tests. If Create gives null, the fatal
  // assertion keeps the test body from running.
  void SetUp() override {
    presenter = std::make_shared<RecordingPresenter>();
    WebView::SetPresenter(presenter);
    Application::SetUrlOpeningEnabled(false);
    view = WebView::Create();
    ASSERT_NE(view, nullptr);
    view->onMessageReceived = [this](const std::string& path) { messages.push_back(path); };
    // Counts the requests to close and agrees to each one, so a test can tell a close request from
    // a message.
    view->onShouldClose = [this] {
      ++closeAsks;
      return true;
    };
  }
  // The presenter is shared by all web views, so it is taken out here to keep it from leaking into
  // later tests.
  void TearDown() override { WebView::SetPresenter(nullptr); }

  // Declared first, so it is built before the other members and destroyed after them.
  ScenarioHarness h;
  std::shared_ptr<RecordingPresenter> presenter;
  WebView* view = nullptr;
  std::vector<std::string> messages;
  int closeAsks = 0;
};

}  // namespace

TEST(WebViewPaths, LinksStayInsideThePageFolder) {
  struct Case {
    const char* base;
    const char* href;
    const char* expected;
  };
  // An empty result means the link is refused. A bare name lands in Web/, and a query or fragment
  // is cut off: from Web/PrivacyPolicy.en.html, "sub/../UserAgreement.en.html?x=1" steps into sub
  // and back out, giving Web/UserAgreement.en.html. Paths that climb out of Web/, with either kind
  // of slash, give nothing.
  const Case cases[] = {
      {"", "Web/PrivacyPolicy.en.html", "Web/PrivacyPolicy.en.html"},
      {"", "PrivacyPolicy.en.html", "Web/PrivacyPolicy.en.html"},
      {"Web/PrivacyPolicy.en.html", "UserAgreement.en.html#top", "Web/UserAgreement.en.html"},
      {"Web/PrivacyPolicy.en.html", "/Web/UserAgreement.en.html", "Web/UserAgreement.en.html"},
      {"Web/PrivacyPolicy.en.html", "sub/../UserAgreement.en.html?x=1", "Web/UserAgreement.en.html"},
      {"Web/PrivacyPolicy.en.html", "../Prefabs/UI/UIHome.json", ""},
      {"Web/PrivacyPolicy.en.html", "../../../etc/passwd", ""},
      {"", "/etc/passwd", ""},
      {"", "Web/..\\..\\x", ""},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WebView::ResolvePagePath(c.base, c.href), c.expected) << c.base << " + " << c.href;
}

TEST_F(WebViewRouting, AGamePageIsShownAndItsLinksLeadToTheOtherPage) {
  int finishedStatus = 0;
  view->onPageFinished = [&](int status, const std::string&) { finishedStatus = status; };
  view->Load("Web/PrivacyPolicy.en.html");
  view->Show(0.4f);
  // Load and Show together must produce one page, not two. The fatal check also guards the
  // indexing below.
  ASSERT_EQ(presenter->pages.size(), 1u);
  EXPECT_TRUE(presenter->pages[0].hasHtml);
  EXPECT_EQ(finishedStatus, 200);
  EXPECT_TRUE(presenter->visible);
  view->FollowLink("UserAgreement.en.html");
  ASSERT_EQ(presenter->pages.size(), 2u);
  EXPECT_EQ(presenter->pages[1].address, "Web/UserAgreement.en.html");
  EXPECT_EQ(presenter->surfaces, 1) << "one surface per view";
  view->FollowLink("#top");
  view->FollowLink("../Prefabs/UI/UIHome.json");
  EXPECT_EQ(presenter->pages.size(), 2u) << "a place on the page and a refused path load nothing";
}

TEST_F(WebViewRouting, AnEmptyOrMissingAddressShowsTheNotFoundNotice) {
  for (const char* address : {"", "Web/Nothing.html"}) {
    // Cleared on each pass so that pages[0] belongs to the address being tried.
    presenter->pages.clear();
    int status = 0;
    // Replaced on each pass, because the callback refers to a status variable that lives for one
    // pass only.
    view->onPageFinished = [&](int s, const std::string&) { status = s; };
    view->Load(address);
    ASSERT_EQ(presenter->pages.size(), 1u) << address;
    EXPECT_EQ(presenter->pages[0].status, 404);
    EXPECT_FALSE(presenter->pages[0].hasHtml);
    EXPECT_EQ(presenter->pages[0].address, address);
    EXPECT_EQ(status, 404);
  }
}

TEST_F(WebViewRouting, MessagesOfOurSchemeReachTheGameAndOthersAreLeftAlone) {
  view->Load("Web/PrivacyPolicy.en.html");
  // The text after the scheme is passed on with its case kept and a trailing slash removed, so
  // "showShop/" arrives as "showShop".
  for (const char* href : {"spireclimb://close", "spireclimb://showShop/", "spireclimb://shopHongBao"})
    view->FollowLink(href);
  EXPECT_EQ(messages, (std::vector<std::string>{"close", "showShop", "shopHongBao"}));
  EXPECT_EQ(closeAsks, 0) << "messages are not the back action";
  EXPECT_TRUE(view->Back());
  EXPECT_EQ(closeAsks, 1);
}

TEST_F(WebViewRouting, WebAddressesGoToTheSystemBrowser) {
  view->Load("Web/PrivacyPolicy.en.html");
  view->FollowLink("https://spireclimb.org/support");
  // The address is still recorded although opening is switched off in SetUp, which is what makes
  // this check possible.
  EXPECT_EQ(Application::LastOpenedURL(), "https://spireclimb.org/support");
  EXPECT_EQ(closeAsks, 0) << "a link out leaves the page where it was";
  EXPECT_EQ(presenter->pages.size(), 1u);

  // Asked for as the view's own page, there is nothing to show here: the view asks to close.
  WebView* other = WebView::Create();
  bool asked = false;
  other->onShouldClose = [&] { return asked = true; };
  other->Load("http://example.org/terms");
  EXPECT_EQ(Application::LastOpenedURL(), "http://example.org/terms");
  EXPECT_TRUE(asked);
}

TEST_F(WebViewRouting, WithoutAPresenterTheViewStillRoutes) {
  // SetUp has already installed a presenter, so it is removed before the bare view is created.
  WebView::SetPresenter(nullptr);
  WebView* bare = WebView::Create();
  std::vector<std::string> got;
  bare->onMessageReceived = [&](const std::string& p) { got.push_back(p); };
  bare->Load("Web/PrivacyPolicy.en.html");
  bare->Show(0.4f);
  // The message comes through Load here, not FollowLink, and must be routed the same way. The page
  // loaded before it must add no message of its own.
  bare->Load("spireclimb://close");
  EXPECT_EQ(got, std::vector<std::string>{"close"});
}
