/*
 * Walks through the screen's child objects one at a time, with `step` as the cursor. Showing the
 * screen, the tap and the continue input all lead to NextTutorial, which hides the current child,
 * shows the next and fills in its text. Reaching the end child, or running out of children, leads
 * to EndTutorial, which stores the completion and hides the screen.
 */
#include "ui/meta/UITutorialHome.h"

#include "data/CTblString.h"
#include "data/GameData.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

using Brenvik::Core::CTblString;

void UITutorialHome::VisitFields(spire::FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("step", step);
  v.Field("tutorialTrans", tutorialTrans);
  v.Field("tutorialText", tutorialText);
  v.Field("chatBoxAnimation", chatBoxAnimation);
}

void UITutorialHome::OnShow() {
  UIBaseV3::OnShow();
  NextTutorial();
}

void UITutorialHome::NextTutorial() {
  // Done before the next child is looked at, so the last step also disappears when the tutorial
  // ends.
  if (spire::Transform* shown = tutorialTrans.Get()) shown->gameObject()->SetActive(false);
  spire::Transform* next = transform()->GetChild(step);
  tutorialTrans = next;
  // The null test comes first because `step` may lie past the last child. `step` is not advanced
  // on this path: with children A, B, End it stays at 2, and a further call ends the tutorial
  // again.
  if (!next || next->gameObject()->Name() == "End") {
    EndTutorial();
    return;
  }
  ++step;
  next->gameObject()->SetActive(true);
  // A step whose key is missing shows the empty text.
  if (spire::Text* text = tutorialText.Get())
    text->text = CTblString::NextLine(CTblString::Instance().GetValue(next->gameObject()->Name()));
  if (spire::ClipPlayer* chat = chatBoxAnimation.Get()) chat->Play();
}

void UITutorialHome::EndTutorial() {
  spire::Log::Info("tutorialCompleted");
  GameData::Instance().SaveInt("tutorialCompleted", 1);
  HideImmediate();
}

void UITutorialHome::OnClick_NextTutorial() {
  if (!GameData::Instance().TutorialCompleted()) NextTutorial();
}

void UITutorialHome::InputButtonDown_Continue() { NextTutorial(); }

void UITutorialHome::InputButtonDown_EndTutorial() { EndTutorial(); }

void UITutorialHome::Register() {
  RegisterScreen("UITutorialHome")
      .Method("NextTutorial", &UITutorialHome::NextTutorial)
      .Method("EndTutorial", &UITutorialHome::EndTutorial)
      .Method("OnClick_NextTutorial", &UITutorialHome::OnClick_NextTutorial)
      .Method("InputButtonDown_Continue", &UITutorialHome::InputButtonDown_Continue)
      .Method("InputButtonDown_EndTutorial", &UITutorialHome::InputButtonDown_EndTutorial);
}
