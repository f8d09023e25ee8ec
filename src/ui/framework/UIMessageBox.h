#pragma once
// UIMessageBox: a screen (Prefabs/UI/UIMessageBox under the scene's "Canvas") with a title, a
// message and confirm and cancel callbacks. Texts are literal.
//
//   UIMessageBox::Show(title, message, [] { ...confirmed... }, [] { ...cancelled... });
//
// Each button plays the click sound and calls its callback, if any; the handlers never hide the
// screen: the template binds each button to Hide as well.

#include "ui/framework/UIBaseV3.h"

#include <functional>
#include <string>

namespace Brenvik::Core {

class UIMessageBox : public UIBaseV3<UIMessageBox> {
 public:
  using Action = std::function<void()>;

  // Shows the screen, fills it and returns its object (none without the screen).
  static spire::GameObject* Show(const std::string& title, const std::string& message,
                                 Action _confirmAction = {}, Action _cancelAction = {});
  using UIBaseV3<UIMessageBox>::Show;

  void Init(const std::string& title, const std::string& message, Action _confirmAction = {},
            Action _cancelAction = {});

  void OnClick_Close();
  void OnClick_Confirm();
  void OnClick_Cancel();

  Action confirmAction;
  Action cancelAction;

  static void Register();
};

}  // namespace Brenvik::Core
