// The consent screen, the agreement and about screens, tappable links in a text, and the web
// view drawn by the game (pages laid out by litehtml).

#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/Application.h"
#include "platform/webview/WebView.h"
#include "services/HtmlPageLayout.h"
#include "services/HyperlinkText.h"
#include "services/UIAboutUs.h"
#include "services/UIPrivacyAgreement.h"
#include "services/UIPrivacyPolicy.h"
#include "services/UIUserAgreement.h"
#include "services/WebPageView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace spire;
using Brenvik::Core::CTblString;
using spire::testing::ScenarioHarness;

namespace {

// Takes the consent, agreement, about and web view screens through their use on top of a loaded
// Home scene. An open page consists of two objects: WebView holds the address and follows links,
// and WebPageView draws the page through the presenter set here. TapRun finds a piece of text in
// the page's layout and turns its place into a screen tap, so links are tried through real input.
// The presenter, quit request and language are global, so SetUp sets them before the scene loads,
// and TearDown removes the presenter and clears the quit request.
class Privacy : public ::testing::Test {
 protected:
  void SetUp() override {
    WebView::SetPresenter(std::make_shared<WebPagePresenter>());
    // Keeps a followed link from opening a browser on the machine that runs the tests.
    Application::SetUrlOpeningEnabled(false);
    Application::ClearQuitRequest();
    CTblString::Instance().SetLanguage("English");
    // Marks the player as returning, so the tutorial prompt does not lie over the home screen and
    // catch the taps.
    PlayerPrefs::SetInt("tutorialCompleted", 1);
    ASSERT_TRUE(h.LoadScene("Home"));
    h.Step();
  }
  void TearDown() override {
    WebView::SetPresenter(nullptr);
    Application::ClearQuitRequest();
  }
  WebView* OpenView() { return h.world().FindObjectOfType<WebView>(); }
  WebPageView* Drawn() { return h.world().FindObjectOfType<WebPageView>(); }

  // Taps the first text run that starts with `words` on the shown page.
  bool TapRun(const std::string& words) {
    WebPageView* v = Drawn();
    WebPageGraphic* page = v ? v->Page() : nullptr;
    // False means that no page is drawn or laid out, or that no text matched; callers assert on
    // it, as no tap was sent.
    if (!page || !page->layout) return false;
    const HtmlPageLayout& l = *page->layout;
    for (const HtmlPageRun& run : l.Runs()) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (run.text.rfind(words, 0) != 0) continue;
      // Puts the text 100 page pixels below the top where the page allows it. Text at 850 gives a
      // scroll of 750, and text at 40 gives 0; MaxScroll caps it near the page's end.
      page->scrollPx = std::clamp(static_cast<float>(run.y) - 100, 0.0f, page->MaxScroll());  // into view
      const Rect r = page->rectTransform()->GetRect();
      const float s = l.UnitsPerPixel();
      // The page is centred in its rectangle. A 400 pixel page at 1.2 units per pixel covers 480
      // units, which in a rectangle 540 wide leaves a margin of 30 on the left.
      const float left = r.XMin() + (r.width - static_cast<float>(l.Width()) * s) * 0.5f;
      const HtmlPageFont& f = l.Fonts()[static_cast<std::size_t>(run.font)];
      // Aims 4 pixels into the text and half its ascent down. Page positions grow downwards and
      // local ones upwards, so the scrolled height is subtracted from the top edge.
      const Vector2 local{left + (static_cast<float>(run.x) + 4) * s,
                          r.YMax() - (static_cast<float>(run.y + f.ascentPx / 2) - page->scrollPx) * s};
      h.Tap(page->rectTransform()->LocalToScreenPoint(local));
      return true;
    }
    return false;
  }

  ScenarioHarness h{540, 960};
};

}  // namespace

TEST_F(Privacy, OnceAgreedShowRemovesTheConsentScreenAndNeverCallsTheListener) {
  PlayerPrefs::SetInt(UIPrivacyPolicy::kAgreedKey, 1);
  UIPrivacyPolicy* consent = UIPrivacyPolicy::Instance();
  ASSERT_NE(consent, nullptr);
  // The reference turns empty once the object is destroyed, which a raw pointer could not show.
  // Show only hides the object at first; it is gone after the next step.
  Ref<GameObject> object(consent->gameObject());
  int called = 0;
  LogCapture log;
  consent->Show([&] { ++called; });
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_TRUE(log.Contains("PrivacyPolicy has been agreed"));
  h.Step();
  EXPECT_FALSE(object) << "destroyed";
  EXPECT_EQ(called, 0);
}

TEST_F(Privacy, AgreeingStoresTheKeyWithOrWithoutAListenerAndRefusingQuits) {
  for (bool withListener : {false, true}) {
    SCOPED_TRACE(withListener);
    PlayerPrefs::DeleteKey(UIPrivacyPolicy::kAgreedKey);
    EXPECT_FALSE(UIPrivacyPolicy::Agreed());
    // The previous round destroyed its screen, so Instance has to supply a new one here.
    UIPrivacyPolicy* consent = UIPrivacyPolicy::Instance();
    Ref<GameObject> object(consent->gameObject());
    int called = 0;
    // The lambda is wrapped explicitly so that both branches of the conditional have a common
    // type.
    consent->Show(withListener ? UIPrivacyPolicy::AgreedListener([&] { ++called; }) : nullptr);
    EXPECT_TRUE(object->ActiveSelf());
    consent->OnClick_BtnAgree();
    EXPECT_EQ(PlayerPrefs::GetInt(UIPrivacyPolicy::kAgreedKey), 1);
    EXPECT_EQ(called, withListener ? 1 : 0);
    h.Step();
    EXPECT_FALSE(object);
  }
  PlayerPrefs::DeleteKey(UIPrivacyPolicy::kAgreedKey);
  UIPrivacyPolicy* consent = UIPrivacyPolicy::Instance();
  consent->Show(nullptr);
  consent->OnClick_BtnRefuse();
  EXPECT_TRUE(Application::QuitRequested());
  // Refusing stores nothing, so the agreement still counts as not given.
  EXPECT_FALSE(UIPrivacyPolicy::Agreed());
}

TEST_F(Privacy, TappingALinkOfTheConsentTextOpensItsPageAndAnUnknownLinkAnEmptyAddress) {
  UIPrivacyPolicy* consent = UIPrivacyPolicy::Instance();
  consent->Show(nullptr);
  h.StepSeconds(0.6f);  // slid in
  HyperlinkText* text = consent->contentText.Get();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->Links().size(), 2u);
  const HyperlinkInfo& privacy = text->Links()[1];
  EXPECT_EQ(privacy.name, "PrivacyPolicyUrl");
  ASSERT_FALSE(privacy.boxes.empty());
  // Link boxes are in the text's local space and the tap needs screen space, so the conversion has
  // to wait until the screen has stopped sliding.
  h.Tap(text->rectTransform()->LocalToScreenPoint(privacy.boxes[0].Center()));
  WebView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Address(), "Web/PrivacyPolicy.en.html");
  // Removed so that the next lookup can find only the view opened by the unknown link.
  spire::Destroy(view->gameObject());
  h.Step();

  consent->OnClick_Href("NoSuchLink");
  view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Address(), "");
  WebPageView* drawn = Drawn();
  ASSERT_NE(drawn, nullptr);
  ASSERT_TRUE(drawn->Page()->layout);
  bool notice = false;
  // The layout splits sentences into short runs, so the notice is recognised by one of its words.
  for (const HtmlPageRun& run : drawn->Page()->layout->Runs()) notice |= run.text == "available";
  EXPECT_TRUE(notice) << "the not-found notice is shown";
}

TEST_F(Privacy, ThePagesMessagesCloseTheViewExceptShopHongBaoAndEscapeIsTheBackAction) {
  struct Case {
    const char* how;
    bool closes;
  };
  // An unknown message such as "other" leaves the view open, as does shopHongBao, which is only
  // logged. Escape is the one case sent as a key press; the others go straight to FollowLink.
  for (Case c :
       {Case{"spireclimb://shopHongBao", false}, Case{"spireclimb://close", true},
        Case{"spireclimb://showShop", true}, Case{"spireclimb://other", false}, Case{"Escape", true}}) {
    SCOPED_TRACE(c.how);
    WebView* view = UIPrivacyPolicy::ShowWebView("Web/PrivacyPolicy.en.html");
    ASSERT_NE(view, nullptr);
    Ref<GameObject> object(view->gameObject());
    h.StepSeconds(0.5f);
    EXPECT_NEAR(Drawn()->Alpha(), 1, 1e-3f) << "faded in";
    LogCapture log;
    if (std::string(c.how) == "Escape")
      h.PressKey(KeyCode::Escape);
    else
      view->FollowLink(c.how);
    if (std::string(c.how) == "spireclimb://shopHongBao") {
      EXPECT_TRUE(log.Contains("shopHongBao"));
    }
    // Leaves time for the view to close, after which the view and its drawing must both be gone or
    // both still be there.
    h.StepSeconds(0.6f);
    EXPECT_EQ(static_cast<bool>(object), !c.closes);
    EXPECT_EQ(Drawn() != nullptr, !c.closes) << "the drawing goes with the view";
    // A view that stayed open is removed here, otherwise the next round would find two.
    if (object) spire::Destroy(object.Get());
    h.Step();
  }
}

TEST_F(Privacy, TappingALinkOnTheDrawnPageFollowsIt) {
  UIPrivacyPolicy::ShowWebView("Web/PrivacyPolicy.en.html");
  h.StepSeconds(0.5f);
  WebView* view = OpenView();
  ASSERT_TRUE(TapRun("User"));  // "User Agreement", a link to the other page
  h.Step();
  // The link loads the new page into the same view, so the pointer fetched before the tap stays
  // valid.
  EXPECT_EQ(view->Address(), "Web/UserAgreement.en.html");
  Ref<GameObject> object(view->gameObject());
  ASSERT_TRUE(TapRun("<"));  // the bar's "< Back to the game"
  h.StepSeconds(0.6f);
  EXPECT_FALSE(object) << "closed by the page's own link";
}

TEST_F(Privacy, AChinesePageWrapsInsideItsWidth) {
  HtmlPageLayout layout(2.7f, "zh");
  const auto html = spire::Resources::ReadBytes("Web/PrivacyPolicy.zh.html");
  ASSERT_TRUE(html);
  ASSERT_TRUE(layout.Load(*html, 400, 700));
  ASSERT_FALSE(layout.Runs().empty());
  // The page was loaded for a height of 700, so anything taller needs scrolling.
  EXPECT_GT(layout.Height(), 700) << "long enough to scroll";
  for (const HtmlPageRun& run : layout.Runs()) EXPECT_LE(run.x, 400) << run.text;
  EXPECT_EQ(layout.Title(), "隐私政策");
}

TEST(HyperlinkTextLinks, ATapOnALinksCharactersAndOnlyThereRaisesItsName) {
  ScenarioHarness h(540, 960);
  World& w = h.world();
  GameObject* root = w.CreateGameObject("Canvas");
  root->SetLayer(Layer::kUI);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* o = w.CreateGameObject("Text", root->transform());
  o->SetLayer(Layer::kUI);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetSizeDelta({500, 300});
  auto* text = o->AddComponent<HyperlinkText>();
  text->fontSize = 30;
  text->text = "Read <a href=Terms>the terms</a> before you play, and <a href=\"Privacy\">this</a>.";
  std::vector<std::string> raised;
  text->onHrefClick.Add([&](const std::string& name) { raised.push_back(name); });
  // The first step parses the tags: the text is replaced by its coloured form, and names and
  // positions go into Links.
  h.Step();
  EXPECT_EQ(text->text, "Read <color=blue>the terms</color> before you play, and <color=blue>this</color>.");
  const auto& links = text->Links();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].name, "Terms");
  EXPECT_EQ(links[1].name, "Privacy") << "quotes around the name are not part of it";
  // "the terms" has 9 characters, so the colour tags around it are not counted.
  EXPECT_EQ(links[0].endIndex - links[0].startIndex, 9);
  // The link fits on one line and so has a single box, from which the tap points below are
  // measured.
  ASSERT_EQ(links[0].boxes.size(), 1u);
  const Rect box = links[0].boxes[0];

  struct Case {
    Vector2 local;
    const char* expected;  // "" = nothing raised
  };
  const Case cases[] = {
      {box.Center(), "Terms"},
      {{box.XMin() + 2, box.Center().y}, "Terms"},
      {{box.XMin() - 30, box.Center().y}, ""},  // on "Read"
      {{box.XMax() + 30, box.Center().y}, ""},  // on "before"
      {{box.Center().x, box.YMin() - 60}, ""},  // below the line
  };
  for (const Case& c : cases) {
    raised.clear();
    h.Tap(rt->LocalToScreenPoint(c.local));
    const std::vector<std::string> expected =
        *c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{};
    EXPECT_EQ(raised, expected) << c.local.x << "," << c.local.y;
  }
  // Setting the same text again changes nothing; a text without links shows as written.
  text->text = "No links here";
  // Called directly, so the new text is parsed without waiting for a frame and the old links must
  // be gone.
  text->Rebuild();
  EXPECT_TRUE(text->Links().empty());
  EXPECT_EQ(text->text, "No links here");
}

TEST_F(Privacy, TheAgreementsFillInProductAndCompanyFromTheTemplateEachTime) {
  UIUserAgreement* terms = UIUserAgreement::Instance();
  UIPrivacyAgreement* privacy = UIPrivacyAgreement::Instance();
  ASSERT_TRUE(terms && privacy);
  // The second round shows that the filled-in text has not taken the template's place: the same
  // product and company appear again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    terms->Show();
    privacy->Show();
    EXPECT_EQ(terms->titleText->text, "Spire Climb User Agreement");
    EXPECT_EQ(terms->contentText->text.rfind("Spire Climb is offered by Spire Climb Team", 0), 0u);
    EXPECT_EQ(privacy->titleText->text, "Spire Climb Privacy Agreement");
    terms->OnClick_BtnClose();
    EXPECT_FALSE(terms->gameObject()->ActiveSelf()) << "closed at once";
    privacy->OnClick_BtnClose();
  }
  // A template without placeholders comes out unchanged; a relabelled one is filled in again.
  terms->titleText->text = "Terms";
  terms->Show();
  // Show keeps the label set from outside and does not bring back the earlier title.
  EXPECT_EQ(terms->titleText->text, "Terms");
  privacy->Show();
  CTblString::Instance().SetLanguage("ChineseSimplified");
  // The open screen follows the change of language with the next step, without another call to
  // Show.
  h.Step();
  EXPECT_EQ(privacy->titleText->text, "Spire Climb隐私协议");
  CTblString::Instance().SetLanguage("English");
}

TEST_F(Privacy, TheAboutScreenShowsTheGameAndReachesThePagesAndTheConsent) {
  UIAboutUs* about = UIAboutUs::Instance();
  ASSERT_NE(about, nullptr);
  about->Show();
  EXPECT_EQ(about->productText->text, "Spire Climb");
  EXPECT_EQ(about->companyText->text, "Spire Climb Team");
  EXPECT_EQ(about->versionText->text, "Version " + Application::Version());
  about->OnClick_UserAgreement();
  ASSERT_NE(OpenView(), nullptr);
  EXPECT_EQ(OpenView()->Address(), "Web/UserAgreement.en.html");
  // Removed before going on, so the page does not stay open over the consent screen.
  spire::Destroy(OpenView()->gameObject());
  h.Step();
  // With the key still set, Show would remove the consent screen instead of opening it.
  PlayerPrefs::DeleteKey(UIPrivacyPolicy::kAgreedKey);
  about->OnClick_Consent();
  EXPECT_TRUE(UIPrivacyPolicy::Instance()->gameObject()->ActiveSelf());
}
