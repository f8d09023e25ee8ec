#pragma once
// Toast: a short message over everything, one at a time, in request order.
//
//   Toast::Instance()->Show("AdNotReady");          // a language key (the key itself if missing)
//   Toast::Instance()->ShowMessage(text, 3);        // a finished text
//
// One toast object per process, built from "Prefabs/Toast" on first use and kept across scene
// loads. A request waits in a first-in first-out queue; a text stays `duration` seconds and
// then 0.75 s more while it goes, and only then is the next request considered. Requests older
// than 2 s of game time by then are dropped unseen (so three toasts asked for in one frame show
// only the first). All waits are game time: a paused game holds the toast. The background is
// fitted to the text: its preferred width + 30, on the frame after the text is set.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <deque>
#include <string>

namespace Brenvik::Core {

class Toast : public spire::Component {
 public:
  struct SToastInfo {
    std::string msg;
    float duration = 3;     // seconds on screen before it starts to go
    float requestTime = 0;  // game time of the request
    SToastInfo(std::string _msg, float _duration);
  };

  static constexpr float kMaxWait = 2;        // seconds a request may wait in the queue
  static constexpr float kHideDelay = 0.75f;  // seconds from going to gone
  static constexpr float kPadding = 30;       // canvas units around the text

  static Toast* Instance();  // finds or builds the one toast

  void Show(const std::string& key, float duration = 3);
  void ShowMessage(const std::string& msg, float duration = 3);

  bool isShowing = false;  // a text is on screen or going
  // The text on screen (or last shown), for tests and tools.
  std::string CurrentMessage() const;
  std::size_t QueuedCount() const { return queue.size(); }

  spire::Ref<spire::RectTransform> backgroundTransform;
  spire::Ref<spire::RectTransform> messageTransform;

  static void Register();

 protected:
  void Awake() override;

 private:
  void Show(const SToastInfo& aToast);
  void Hide();
  void HideChildren();
  void ShowOldestToast();
  void SetMessage(const std::string& msg);
  void FitBackground();

  std::deque<SToastInfo> queue;
  float backgroundHeight_ = 0;  // the template's height; grows only for wrapped texts
  static inline spire::Ref<Toast> _Instance;
};

}  // namespace Brenvik::Core
