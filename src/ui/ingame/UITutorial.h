#pragma once
// UITutorial: the guided overlay of level 1. It walks through its steps on the real tower: each
// step shows a hint in the chat bubble and input areas that let through only the gesture the
// step teaches; the gesture goes on to the swipe controller, so the hero really moves, and the
// next step comes 0.5 s (game time) after the previous one is dismissed.
//
// Steps are the children of the overlay's own object, in order; a step's object name is the
// language key of its hint, and the child named "End" ends the list (children after it, such as
// the chat bubble and the skip button, are never taken as steps). The input areas of a step are
// its descendants with an EventTrigger bound to the operations below:
//   pointer down          InputButtonDown, InputButtonDown_StartGame, InputButtonDown_Continue,
//                         InputButtonDown_PauseTutorial, InputButtonDown_EndTutorial
//   drag                  InputButtonStay_SwipeUp / _SwipeLeft / _SwipeRight  (swipe gates)
//   pointer up            InputButtonUp, InputButtonUp_ClickLeft / _ClickRight / _ClickTop  (tap gates)
// A swipe gate passes once per press (a straight drag past the controller's minimum on its axis,
// while the run has the controls unlocked); a tap gate passes on a release that was not a swipe
// on the named side of the screen (left or right half) or above the hero. A gesture that fails
// its gate does nothing: the step stays and the swipe controller does not see it.
//
// The overlay's own object is a full-screen catcher, so touches outside a step's areas (and in
// the gap between steps) reach neither the game's touch area nor the hero.

#include "ui/framework/UIBaseV3.h"

#include "engine/core/Sequence.h"
#include "engine/core/Vector.h"

class SwipeController;

namespace spire {
class ClipPlayer;
class Text;
}  // namespace spire

class UITutorial : public Brenvik::Core::UIBaseV3<UITutorial> {
 public:
  spire::Ref<SwipeController> swipeController;     // the game's touch controller (found when not set)
  spire::Ref<spire::Text> tutorialText;            // the hint inside the chat bubble
  spire::Ref<spire::ClipPlayer> chatBoxAnimation;  // the chat bubble, shown and played per step
  int step = 0;                                    // index of the next step child
  spire::Ref<spire::Transform> tutorialTrans;      // the step shown, none between steps
  spire::Vector2 startPos;                         // pointer position at the last press, pixels
  bool firstSwipe = false;                         // a gesture may still pass for this step

  static constexpr float kStepGapSeconds = 0.5f;

  void BeginTutorial();     // from the start: shows the first step, hides the banner
  void NextTutorial();      // dismisses the step shown; the next one follows after the gap
  void ShowNextTutorial();  // shows step `step`, or ends at "End" / the last child
  void EndTutorial();       // hides the overlay; the run goes on (before the start step: the
                            // pre-start screen comes back)
  void OnClick_SkipTutorial();

  void InputButtonDown();
  void InputButtonUp();
  void InputButtonDown_StartGame();
  void InputButtonDown_Continue();
  void InputButtonDown_PauseTutorial();
  void InputButtonDown_EndTutorial();
  void InputButtonStay_SwipeUp();
  void InputButtonStay_SwipeLeft();
  void InputButtonStay_SwipeRight();
  void InputButtonUp_ClickLeft();
  void InputButtonUp_ClickRight();
  void InputButtonUp_ClickTop();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 private:
  enum class Swipe { Up, Left, Right };
  enum class Tap { Left, Right, Top };
  void SwipeGate(Swipe direction);
  void TapGate(Tap side);
  void HideStep();
  SwipeController* Swiper();
  spire::Sequence ShowAfterGap();

  spire::SequenceHandle pending_;
  bool runStarted_ = false;  // the start step has started the run
};
