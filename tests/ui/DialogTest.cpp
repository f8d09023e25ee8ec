// The framework's dialogs: the toast's queue and timing, the message dialog's buttons and
// listener, the message-box screen.

#include "ScenarioHarness.h"

#include "data/CTblString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/Toast.h"
#include "ui/framework/UIMessage.h"
#include "ui/framework/UIMessageBox.h"

#include <gtest/gtest.h>

using namespace spire;
using namespace Brenvik::Core;

namespace {

// Each test gets its own fixture and harness, so a toast or dialog is asked for in one world,
// stepped there frame by frame, and read back from the objects themselves. The table language is
// fixed first, because several tests compare a shown text with a table lookup.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { CTblString::Instance().SetLanguage("English"); }
  // A missing toast is recorded with EXPECT, since ASSERT cannot be used in a function that
  // returns a value; the null pointer still goes back to the caller.
  Toast* TheToast() {
    Toast* t = Toast::Instance();
    EXPECT_NE(t, nullptr);
    return t;
  }
  spire::testing::ScenarioHarness h;
};

// Seconds a default toast stays: its 3 s and the 0.75 s it takes to go.
constexpr float kToastLife = 3 + Toast::kHideDelay;

}  // namespace

// The second and third are asked for while the first has its whole time left, so they are dropped,
// not queued.
TEST_F(Dialogs, ThreeToastsInOneFrameShowOnlyTheFirst) {
  Toast* t = TheToast();
  t->ShowMessage("one");
  t->ShowMessage("two");
  t->ShowMessage("three");
  EXPECT_EQ(t->CurrentMessage(), "one");
  h.StepSeconds(kToastLife + 0.2f);
  EXPECT_FALSE(t->isShowing);
  EXPECT_EQ(t->QueuedCount(), 0u);
  // The text outlives the toast, so "one" here also proves that neither later message was ever put
  // in its place.
  EXPECT_EQ(t->CurrentMessage(), "one");
  EXPECT_FALSE(t->messageTransform->gameObject()->ActiveSelf());
}

// The remaining time counts to the end of the hiding, 3.75 s in all. Asked at 1.5 s, 2.25 s remain
// and the toast is dropped; at 2.0 s, 1.75 s remain and it follows; at 3.5 s the first is already
// hiding and the second still gets its turn.
TEST_F(Dialogs, AToastAskedForLessThanTwoSecondsBeforeTheCurrentEndsFollowsIt) {
  struct Case {
    float askedAt;  // seconds after the first toast
    bool shown;
  };
  for (Case c : {Case{1.5f, false}, Case{2.0f, true}, Case{3.5f, true}}) {
    Toast* t = TheToast();
    // The previous case may have left its second toast showing, which would swallow this case's
    // "first".
    ASSERT_TRUE(h.StepUntil([&] { return !t->isShowing; }, 2 * kToastLife));  // idle again
    t->ShowMessage("first");
    h.StepSeconds(c.askedAt);
    t->ShowMessage("second");
    EXPECT_EQ(t->CurrentMessage(), "first");
    // Together with askedAt this stops 0.1 s after the first toast's end, early enough to catch a
    // follower still showing.
    h.StepSeconds(kToastLife - c.askedAt + 0.1f);
    EXPECT_EQ(t->isShowing, c.shown) << "asked at " << c.askedAt;
    EXPECT_EQ(t->CurrentMessage(), c.shown ? "second" : "first") << "asked at " << c.askedAt;
  }
}

TEST_F(Dialogs, AToastKeyShowsItsTextAndAMissingKeyShowsItself) {
  Toast* t = TheToast();
  t->Show("AdNotReady");
  EXPECT_EQ(t->CurrentMessage(), CTblString::Instance().GetValue("AdNotReady"));
  // Proves the key is in the table, because a missing key would be shown as itself.
  EXPECT_NE(t->CurrentMessage(), "AdNotReady");
  // The first toast has to be gone, or the next would be dropped for coming too early.
  h.StepSeconds(kToastLife + 0.1f);
  t->Show("No_Such_Key");
  EXPECT_EQ(t->CurrentMessage(), "No_Such_Key");
}

TEST_F(Dialogs, TheToastBackgroundFitsItsTextAfterLayout) {
  Toast* t = TheToast();
  t->ShowMessage("Short");
  h.Step(2);
  auto* text = t->messageTransform->gameObject()->GetComponent<Text>();
  auto* background = t->backgroundTransform.Get();
  ASSERT_NE(background, nullptr);
  // kPadding is the whole extra width, both sides together.
  EXPECT_NEAR(background->SizeDelta().x, text->PreferredWidth() + Toast::kPadding, 0.5f);
  EXPECT_TRUE(background->gameObject()->ActiveSelf());
}

// Comparing pointers shows that the same object survives the load, not that a new one was made.
TEST_F(Dialogs, TheToastIsKeptAcrossSceneLoads) {
  Toast* t = TheToast();
  ASSERT_TRUE(h.LoadScene("Home"));
  h.Step();
  EXPECT_EQ(Toast::Instance(), t);
}

TEST_F(Dialogs, AlterShowsOnlyOkAndConfirmShowsConfirmAndCancel) {
  UIMessage* m = UIMessage::Create();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->btnOk && m->btnConfirm && m->btnCancel);
  auto visible = [&] {
    return std::vector<bool>{m->btnOk->ActiveSelf(), m->btnConfirm->ActiveSelf(), m->btnCancel->ActiveSelf()};
  };
  // Both calls go to one dialog, so Confirm must also switch off the OK button that Alter switched
  // on.
  m->Alter();
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
  m->Confirm();
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, true}));
  EXPECT_NE(m->GetComponent<Canvas>(), nullptr) << "the dialog draws on its own canvas";
}

TEST_F(Dialogs, AMessageWithoutListenerStillDestroysItselfOnAButton) {
  UIMessage* m = UIMessage::Create();
  ASSERT_NE(m, nullptr);
  m->Alter();
  // The reference is taken before the press because it turns false once the object is destroyed,
  // while m would be left dangling.
  Ref<GameObject> dialog = m->gameObject();
  m->btnOk->GetComponent<Button>()->Press();
  h.Step();
  EXPECT_FALSE(dialog);
}

TEST_F(Dialogs, TheListenerHearsTheButtonAndParamWhileTheDialogStillExists) {
  UIMessage* m = UIMessage::Create();
  ASSERT_NE(m, nullptr);
  Ref<GameObject> dialog = m->gameObject();
  std::vector<std::pair<UIMessageButton, int>> heard;
  bool existed = false;
  m->Confirm(
      [&](UIMessageButton b, const std::any& p) {
        heard.push_back({b, std::any_cast<int>(p)});
        // Existence has to be sampled inside the listener; a frame later the dialog is gone.
        existed = static_cast<bool>(dialog);
      },
      42);
  m->OnClick_BtnCancel();
  // Comparing the whole list also shows that the listener was called exactly once.
  EXPECT_EQ(heard, (std::vector<std::pair<UIMessageButton, int>>{{UIMessageButton::Cancel, 42}}));
  EXPECT_TRUE(existed);
  h.Step();
  EXPECT_FALSE(dialog);
}

TEST_F(Dialogs, MessageTextsAndButtonLabels) {
  UIMessage* m = UIMessage::Create();
  ASSERT_NE(m, nullptr);
  // With true as second argument the text is a table key; without it the text is shown as given.
  m->SetTitle("AdNotReady", true);
  EXPECT_EQ(m->titleText->text, CTblString::Instance().GetValue("AdNotReady"));
  m->SetMessage("No_Such_Key", true);
  EXPECT_EQ(m->messageText->text, "");  // a dialog shows nothing for a missing key
  m->SetMessage("Literal text");
  EXPECT_EQ(m->messageText->text, "Literal text");

  auto label = [](GameObject* button) { return button->GetComponentInChildren<Text>(true)->text; };
  EXPECT_EQ(label(m->btnOk.Get()), CTblString::Instance().GetValue("Ok"));
  m->SetButtonText(UIMessageButton::Confirm, "Buy");
  EXPECT_EQ(label(m->btnConfirm.Get()), "Buy");
  std::string before = label(m->btnCancel.Get());
  // 7 matches no button, so the call must leave the labels as they were.
  m->SetButtonText(static_cast<UIMessageButton>(7), "Nothing");
  EXPECT_EQ(label(m->btnCancel.Get()), before);
  EXPECT_EQ(label(m->btnOk.Get()), CTblString::Instance().GetValue("Ok"));
}

TEST_F(Dialogs, TheMessageBoxFillsItselfAndItsButtonsCallAndClose) {
  int confirmed = 0, cancelled = 0;
  GameObject* box = UIMessageBox::Show(
      "A title", "A message", [&] { ++confirmed; }, [&] { ++cancelled; });
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->ActiveSelf());
  EXPECT_EQ(box->transform()->Find("Title")->gameObject()->GetComponent<Text>()->text, "A title");
  EXPECT_EQ(box->transform()->Find("Message")->gameObject()->GetComponent<Text>()->text, "A message");

  UIMessageBox::Instance()->OnClick_Confirm();  // the handler alone does not hide it
  EXPECT_EQ(confirmed, 1);
  // Long enough for a hide to finish, so a box still active here was never told to close.
  h.StepSeconds(1.5f);
  EXPECT_TRUE(box->ActiveSelf());

  box->transform()->Find("Cancel")->gameObject()->GetComponent<Button>()->Press();  // the template hides it
  // The handler runs within the press itself, before the box has had time to hide.
  EXPECT_EQ(cancelled, 1);
  h.StepSeconds(1.5f);
  EXPECT_FALSE(box->ActiveSelf());
}
