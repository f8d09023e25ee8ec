/*
 * Runs the count as one sequence, started by OnShow, that writes each step into a single label and
 * ends by hiding the screen.
 */
#include "ui/ingame/UICountDown.h"

#include "data/CTblString.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Reflection.h"
#include "ui/framework/ScreenHelpers.h"

void UICountDown::Register() { RegisterScreen("UICountDown"); }

void UICountDown::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("countDownText", countDownText);
  v.Field("countDown", countDown);
}

void UICountDown::OnShow() {
  // A repeated showing restarts the count; two sequences would write to the same label by turns.
  count_.Stop();
  count_ = StartSequence(Count());
}

spire::Sequence UICountDown::Count() {
  auto show = [this](const std::string& text) {
    if (spire::Text* label = countDownText.Get()) {
      label->text = text;
      ShowWithClip(label->gameObject(), "");  // each number pops
    }
  };
  // From 3 this shows 3, 2, 1; from 0 or less it goes straight to the closing text.
  for (int c = countDown; c > 0; --c) {
    show(std::to_string(c));
    co_await spire::Wait(1);
  }
  show(Brenvik::Core::CTblString::Instance().GetValue("CountDown_Go"));
  co_await spire::Wait(kGoSeconds);
  Hide();
}
