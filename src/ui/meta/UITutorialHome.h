#pragma once
// UITutorialHome: the step-by-step introduction shown over the home screen on a first start.
// The screen object's children are the steps in order; each step's object name is the language
// key of its text, and the step named "End" ends the tutorial (children after it, such as the
// shared chat box, are never taken as steps). Each step shown writes its text into
// `tutorialText` and plays `chatBoxAnimation`. Ending stores the preference
// "tutorialCompleted" = 1 and hides the screen at once; from then on the home scene no longer
// shows it.

#include "ui/framework/UIBaseV3.h"

namespace spire {
class ClipPlayer;
class Text;
}  // namespace spire

class UITutorialHome : public Brenvik::Core::UIBaseV3<UITutorialHome> {
 public:
  int step = 0;                                // index of the next step child
  spire::Ref<spire::Transform> tutorialTrans;  // the step shown, none before the first
  spire::Ref<spire::Text> tutorialText;
  spire::Ref<spire::ClipPlayer> chatBoxAnimation;

  void OnShow() override;
  void NextTutorial();
  void EndTutorial();
  void OnClick_NextTutorial();      // the tap area: only while the tutorial is not completed
  void InputButtonDown_Continue();  // next step, without that test
  void InputButtonDown_EndTutorial();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();
};
