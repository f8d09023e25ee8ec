/*
 * Drives the tutorial as a small state machine over the overlay's child objects. BeginTutorial
 * resets it; NextTutorial hides the current step and starts the wait after which ShowNextTutorial
 * activates the child at step and advances the index, until EndTutorial closes the overlay. Input
 * handlers either pass a gesture straight on or send it through SwipeGate or TapGate, which
 * forward it to the swipe controller and move on when it matches. The handlers share startPos, the
 * origin for measuring a gesture, and firstSwipe, which arms the swipe gate.
 */
#include "ui/ingame/UITutorial.h"

#include "data/CTblString.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "input/SwipeController.h"
#include "run/GameManager.h"
#include "services/AdUtils.h"
#include "ui/framework/ScreenHelpers.h"
#include "ui/ingame/UIGame.h"

#include <cmath>

using namespace spire;
using Brenvik::Core::CTblString;

void UITutorial::VisitFields(FieldVisitor& v) {
  UIBaseV3::VisitFields(v);
  v.Field("swipeController", swipeController);
  v.Field("tutorialText", tutorialText);
  v.Field("chatBoxAnimation", chatBoxAnimation);
  v.Field("step", step);
  v.Field("tutorialTrans", tutorialTrans);
  v.Field("startPos", startPos);
  v.Field("firstSwipe", firstSwipe);
}

SwipeController* UITutorial::Swiper() {
  // The touch controller lives on the heads-up display, a sibling screen: found once.
  if (!swipeController) {
    if (World* world = World::Current()) swipeController = world->FindObjectOfType<SwipeController>(true);
  }
  return swipeController.Get();
}

// The loop stops at "End", so the chat bubble, which may stand after it, is hidden separately.
// NextTutorial comes last because it starts the wait for child 0, which must not be hidden again
// afterwards.
void UITutorial::BeginTutorial() {
  step = 0;
  tutorialTrans = nullptr;
  firstSwipe = false;
  runStarted_ = false;
  Swiper();
  Show();
  // The start step takes the place of the pre-start screen.
  if (auto* preStart = UIGame::Instance()) preStart->HideImmediate();
  // Every step starts hidden; the first one comes with NextTutorial.
  for (int i = 0; i < transform()->ChildCount(); ++i) {
    GameObject* child = transform()->GetChild(i)->gameObject();
    if (child->Name() == "End") break;
    child->SetActive(false);
  }
  if (ClipPlayer* chat = chatBoxAnimation.Get()) chat->gameObject()->SetActive(false);
  NextTutorial();
  AdUtils::HideBannerAd();
}

void UITutorial::HideStep() {
  if (Transform* shown = tutorialTrans.Get()) shown->gameObject()->SetActive(false);
  tutorialTrans = nullptr;
}

// Stopping the pending wait makes repeated calls restart the gap instead of queuing steps: calls
// at 0 s and 0.2 s show one step, at 0.7 s. The index is not touched here, so no step is skipped
// either.
void UITutorial::NextTutorial() {
  HideStep();
  pending_.Stop();
  pending_ = StartSequence(ShowAfterGap());
}

Sequence UITutorial::ShowAfterGap() {
  co_await Wait(kStepGapSeconds);
  ShowNextTutorial();
}

// Running past the last child is treated like reaching "End". Since step advances only after a
// step is shown, it holds 1 while child 0 is visible, which is also why the log counts from 1.
void UITutorial::ShowNextTutorial() {
  Transform* next = transform()->GetChild(step);
  tutorialTrans = next;
  if (!next || next->gameObject()->Name() == "End") {
    tutorialTrans = nullptr;
    EndTutorial();
    return;
  }
  next->gameObject()->SetActive(true);
  // A step whose key is missing shows the empty text.
  if (Text* text = tutorialText.Get())
    text->text = CTblString::NextLine(CTblString::Instance().GetValue(next->gameObject()->Name()));
  if (ClipPlayer* chat = chatBoxAnimation.Get()) {
    chat->gameObject()->SetActive(true);
    chat->Play();
  }
  ++step;
  Log::Info("tutorial: step {} \"{}\" (t={:.2f})", step, next->gameObject()->Name(), Time::CurrentTime());
}

// Stops the pending wait first, so that a step due after the gap cannot appear once the overlay is
// closed.
void UITutorial::EndTutorial() {
  pending_.Stop();
  HideStep();
  firstSwipe = false;
  gameObject()->SetActive(false);
  Log::Info("tutorial: ended");
  // Ended before its start step (skipped at once): the pre-start screen it stood in for comes
  // back, or the run could never start.
  if (!runStarted_) {
    if (auto* preStart = UIGame::Instance()) preStart->Show();
  }
}

void UITutorial::OnClick_SkipTutorial() {
  PlayClick();
  EndTutorial();
}

// The press is forwarded at once, before it is known whether the gesture will match; the gates
// decide just about the drag and the release.
void UITutorial::InputButtonDown() {
  firstSwipe = true;
  startPos = Input::MousePosition();
  if (SwipeController* s = Swiper()) s->InputButtonDown();
}

void UITutorial::InputButtonUp() {
  if (SwipeController* s = Swiper()) s->InputButtonUp();
}

void UITutorial::InputButtonDown_StartGame() {
  if (runStarted_) return;  // one start per run (a press and a controller's confirm)
  runStarted_ = true;
  if (GameManager* gm = GameManager::Find()) gm->StartGame();
  NextTutorial();
  firstSwipe = true;
}

// NextTutorial leaves firstSwipe alone, so it is armed here for a swipe step that may follow.
// startPos keeps the position of the last InputButtonDown.
void UITutorial::InputButtonDown_Continue() {
  NextTutorial();
  firstSwipe = true;
}

// Starts no new wait, so the overlay stays open without a step until NextTutorial is called again;
// step already points at the child to show then.
void UITutorial::InputButtonDown_PauseTutorial() {
  HideStep();
  firstSwipe = true;
}

void UITutorial::InputButtonDown_EndTutorial() { EndTutorial(); }

void UITutorial::InputButtonStay_SwipeUp() { SwipeGate(Swipe::Up); }
void UITutorial::InputButtonStay_SwipeLeft() { SwipeGate(Swipe::Left); }
void UITutorial::InputButtonStay_SwipeRight() { SwipeGate(Swipe::Right); }
void UITutorial::InputButtonUp_ClickLeft() { TapGate(Tap::Left); }
void UITutorial::InputButtonUp_ClickRight() { TapGate(Tap::Right); }
void UITutorial::InputButtonUp_ClickTop() { TapGate(Tap::Top); }

// Tests the drag so far against one direction. For a press at (300, 400) and a pointer at (310,
// 520), dx is 10 and dy 120, so Up passes if the controller accepts 120 as a vertical swipe. Equal
// dx and dy pass no direction. A failed test leaves firstSwipe set, so the same drag can still
// pass as it grows.
void UITutorial::SwipeGate(Swipe direction) {
  if (!firstSwipe) return;
  SwipeController* swiper = Swiper();
  GameManager* gm = GameManager::Find();
  if (!swiper || !gm || !gm->inputManager || gm->lockControll) return;
  const Vector2 p = Input::MousePosition();
  const float dx = std::fabs(p.x - startPos.x), dy = std::fabs(p.y - startPos.y);
  bool pass = false;
  switch (direction) {
    case Swipe::Up:
      pass = dx < dy && swiper->CanSwipeVertical(dy) && p.y - startPos.y > 0;
      break;
    case Swipe::Left:
      pass = dx > dy && swiper->CanSwipeHorizontal(dx) && p.x - startPos.x < 0;
      break;
    case Swipe::Right:
      pass = dx > dy && swiper->CanSwipeHorizontal(dx) && p.x - startPos.x > 0;
      break;
  }
  if (!pass) return;
  // The controller gets the drag before the step is dismissed. Clearing firstSwipe then keeps the
  // rest of the same drag from passing a second time.
  swiper->InputButtonStay();
  NextTutorial();
  firstSwipe = false;
}

// Left and Right first require that the horizontal travel is too short for a swipe, then compare
// with the middle of the screen: at a width of 1080, x = 539 is left, 541 is right and exactly 540
// is neither. Top looks at height alone and needs a hero and a main camera. firstSwipe plays no
// part here.
void UITutorial::TapGate(Tap side) {
  SwipeController* swiper = Swiper();
  if (!swiper) return;
  const Vector2 p = Input::MousePosition();
  bool pass = false;
  if (side == Tap::Top) {
    GameManager* gm = GameManager::Find();
    GameObject* hero = gm ? gm->myHeroNow.Get() : nullptr;
    Camera* camera = Camera::Main();
    pass = hero && camera && camera->WorldToScreenPoint(hero->transform()->Position()).y < p.y;
  } else if (!swiper->CanSwipeHorizontal(std::fabs(p.x - startPos.x))) {
    const float half = Screen::Width() * 0.5f;
    pass = side == Tap::Left ? p.x < half : p.x > half;
  }
  if (!pass) return;
  swiper->InputButtonUp();
  NextTutorial();
}

// The gates themselves are not registered: they take a direction, so triggers reach them through
// the wrappers without parameters, which fix it.
void UITutorial::Register() {
  RegisterScreen("UITutorial")
      .Method("BeginTutorial", &UITutorial::BeginTutorial)
      .Method("NextTutorial", &UITutorial::NextTutorial)
      .Method("ShowNextTutorial", &UITutorial::ShowNextTutorial)
      .Method("EndTutorial", &UITutorial::EndTutorial)
      .Method("OnClick_SkipTutorial", &UITutorial::OnClick_SkipTutorial)
      .Method("InputButtonDown", &UITutorial::InputButtonDown)
      .Method("InputButtonUp", &UITutorial::InputButtonUp)
      .Method("InputButtonDown_StartGame", &UITutorial::InputButtonDown_StartGame)
      .Method("InputButtonDown_Continue", &UITutorial::InputButtonDown_Continue)
      .Method("InputButtonDown_PauseTutorial", &UITutorial::InputButtonDown_PauseTutorial)
      .Method("InputButtonDown_EndTutorial", &UITutorial::InputButtonDown_EndTutorial)
      .Method("InputButtonStay_SwipeUp", &UITutorial::InputButtonStay_SwipeUp)
      .Method("InputButtonStay_SwipeLeft", &UITutorial::InputButtonStay_SwipeLeft)
      .Method("InputButtonStay_SwipeRight", &UITutorial::InputButtonStay_SwipeRight)
      .Method("InputButtonUp_ClickLeft", &UITutorial::InputButtonUp_ClickLeft)
      .Method("InputButtonUp_ClickRight", &UITutorial::InputButtonUp_ClickRight)
      .Method("InputButtonUp_ClickTop", &UITutorial::InputButtonUp_ClickTop);
}
