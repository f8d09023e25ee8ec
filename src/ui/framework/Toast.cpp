/*
 * Show and ShowMessage both append to the queue and call ShowOldestToast, which starts nothing
 * while isShowing is set. A displayed toast runs through a chain of timers on this component: Hide
 * after its duration, then HideChildren after kHideDelay, which clears the flag and pulls the next
 * request. Only the children are switched off between toasts; the root object stays active because
 * the timers run on it.
 */
#include "ui/framework/Toast.h"

#include "data/CTblString.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/framework/Timer.h"

#include <algorithm>

namespace Brenvik::Core {

Toast::SToastInfo::SToastInfo(std::string _msg, float _duration)
    : msg(std::move(_msg)), duration(_duration), requestTime(spire::Time::CurrentTime()) {}

Toast* Toast::Instance() {
  if (Toast* t = _Instance.Get()) return t;
  spire::World* world = spire::World::Current();
  if (!world) return nullptr;
  if (Toast* found = world->FindObjectOfType<Toast>(true)) {
    _Instance = found;
    return found;
  }
  spire::GameObject* original = spire::Resources::LoadPrefab("Prefabs/Toast");
  if (!original) {
    spire::Log::Error("toast: the template Prefabs/Toast is missing; toasts go to the log only");
    return nullptr;
  }
  spire::GameObject* copy = spire::Instantiate(original);
  copy->SetActive(true);
  _Instance = copy->GetComponent<Toast>();
  if (!_Instance) spire::Log::Error("toast: the template Prefabs/Toast has no Toast component");
  return _Instance.Get();
}

void Toast::Awake() {
  spire::DontDestroyOnLoad(gameObject());
  if (auto* canvas = GetComponent<spire::Canvas>()) {
    canvas->worldCamera = spire::Camera::Main();
    canvas->planeDistance = 3;
  }
  if (spire::Transform* t = transform()->Find("Background"))
    backgroundTransform = t->gameObject()->GetComponent<spire::RectTransform>();
  if (spire::Transform* t = transform()->Find("Message"))
    messageTransform = t->gameObject()->GetComponent<spire::RectTransform>();
  // Read once from the template's size, so that FitBackground compares with this height and not
  // with one an earlier toast has grown.
  if (auto* bg = backgroundTransform.Get()) backgroundHeight_ = bg->SizeDelta().y;
}

void Toast::Show(const std::string& key, float duration) {
  std::string text = CTblString::Instance().GetValue(key);
  // An entry with an empty value also falls back to the key.
  ShowMessage(text.empty() ? key : text, duration);
}

void Toast::ShowMessage(const std::string& msg, float duration) {
  spire::Log::Info("{}", msg);
  // The object must be active before the timers below are started on it.
  gameObject()->SetActive(true);
  queue.emplace_back(msg, duration);
  ShowOldestToast();
}

void Toast::ShowOldestToast() {
  // Stale requests are skipped until one is shown; Show sets isShowing and so ends the loop. For
  // example, a 3 s toast shown at 10 s is gone at about 13.75 s: a request made at 11 s is below
  // 11.75 and dropped, one made at 12 s is shown.
  while (!queue.empty() && !isShowing) {
    // Copied before pop_front, which destroys the queued element.
    SToastInfo next = queue.front();
    queue.pop_front();
    if (next.requestTime < spire::Time::CurrentTime() - kMaxWait) continue;  // stale
    Show(next);
  }
}

void Toast::Show(const SToastInfo& aToast) {
  for (spire::Transform* child : transform()->Children()) child->gameObject()->SetActive(true);
  SetMessage(aToast.msg);
  Timer::Schedule(this, aToast.duration, [this] { Hide(); });
  isShowing = true;
}

void Toast::SetMessage(const std::string& msg) {
  spire::RectTransform* m = messageTransform.Get();
  if (auto* text = m ? m->gameObject()->GetComponent<spire::Text>() : nullptr) text->text = msg;
  // The text's size is known once the frame has laid it out.
  Timer::Schedule(this, 0, [this] { FitBackground(); });
}

void Toast::FitBackground() {
  spire::RectTransform* bg = backgroundTransform.Get();
  spire::RectTransform* m = messageTransform.Get();
  auto* text = m ? m->gameObject()->GetComponent<spire::Text>() : nullptr;
  if (!bg || !text) return;
  // A text wider than its box wraps: then the box, not the unwrapped line, sets the width, and
  // the background grows in height so that no line hangs outside it.
  float width = std::min(text->PreferredWidth(), m->Size().x) + kPadding;
  // With a template height of 80 and the padding of 30, a text 40 high gives max(80, 70) = 80 and
  // one 120 high gives 150.
  float height = std::max(backgroundHeight_, text->PreferredHeight() + kPadding);
  bg->SetSizeDelta({width, height});
}

void Toast::Hide() {
  Timer::Schedule(this, kHideDelay, [this] { HideChildren(); });
}

void Toast::HideChildren() {
  for (spire::Transform* child : transform()->Children()) child->gameObject()->SetActive(false);
  // Cleared before the call below, whose loop would otherwise not run.
  isShowing = false;
  ShowOldestToast();
}

std::string Toast::CurrentMessage() const {
  spire::RectTransform* m = messageTransform.Get();
  auto* text = m ? m->gameObject()->GetComponent<spire::Text>() : nullptr;
  return text ? text->text : std::string();
}

void Toast::Register() { spire::TypeRegistry::Register<Toast, spire::Component>("Toast"); }

}  // namespace Brenvik::Core
