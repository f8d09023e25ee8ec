#pragma once
// Base of every screen. A screen is reached through Instance, which finds it under the scene's
// "Canvas" by class name or builds it from "Prefabs/UI/<class name>", and is driven through
// Show, Hide and HideImmediate. A screen's animator (optional) has a bool "Hide": false while
// shown, true while its exit animation plays.

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "ui/framework/ScreenRoot.h"
#include "ui/framework/SingletonLookup.h"

namespace Brenvik::Core {

template <class T>
class UIBaseV3 : public spire::Component {
 public:
  static T* Instance() {
    if (T* existing = _instance.Get()) return existing;
    const std::string name = SingletonName<T>();
    spire::GameObject* canvas = ScreenRoot::FindOrCreateCanvas();
    spire::Transform* child = ScreenRoot::FindChild(canvas, name);
    T* screen = nullptr;
    if (child) {
      screen = child->gameObject()->template GetComponent<T>();
    } else if (spire::GameObject* original = spire::Resources::LoadPrefab("Prefabs/UI/" + name)) {
      spire::GameObject* copy = spire::Instantiate(original, canvas->transform(), false);
      copy->SetName(name);
      ScreenRoot::FillCanvas(copy);
      screen = copy->template GetComponent<T>();
    }
    _instance = screen;
    if (!screen) spire::Log::Warning("没有找到UI:{}", name);
    return screen;
  }

  // The screen when it exists already (found before, or active in the world); never builds one.
  static T* Find() {
    if (T* existing = _instance.Get()) return existing;
    spire::World* world = spire::World::Current();
    return world ? world->template FindObjectOfType<T>() : nullptr;
  }

  // Destroys the whole screen object and forgets it.
  static void Destroy() {
    if (T* existing = _instance.Get()) spire::Destroy(existing->gameObject());
    _instance = nullptr;
  }

  void Show() {
    // A deactivation that an earlier Hide scheduled must not hide the screen shown again.
    hideSequence_.Stop();
    gameObject()->SetActive(true);
    if (spire::Animator* a = FindAnimator()) a->SetBool("Hide", false);
    OnShow();
  }

  void Hide() {
    spire::Animator* a = FindAnimator();
    if (gameObject()->ActiveSelf()) {
      if (a) {
        a->SetBool("Hide", true);
        // The delay is the number of clips playing on the first layer, in whole seconds.
        hideSequence_.Stop();
        hideSequence_ = StartSequence(DelayHide(static_cast<float>(a->PlayingClipCount(0))));
      } else {
        gameObject()->SetActive(false);
      }
    }
    OnHide();
  }

  void HideImmediate() {
    hideSequence_.Stop();
    gameObject()->SetActive(false);
  }

  virtual void OnShow() {}
  virtual void OnHide() {}

  // Registers a screen type with the operations templates may bind to.
  static spire::TypeBuilder<T> RegisterScreen(const std::string& name) {
    return spire::TypeRegistry::Register<T, spire::Component>(name)
        .Method("Show", &T::Show)
        .Method("Hide", &T::Hide)
        .Method("HideImmediate", &T::HideImmediate);
  }

 protected:
  spire::Ref<spire::Animator> animator;

 private:
  spire::Animator* FindAnimator() {
    if (!animator) animator = GetComponent<spire::Animator>();
    return animator.Get();
  }

  spire::Sequence DelayHide(float delayTime) {
    co_await spire::Wait(delayTime);
    gameObject()->SetActive(false);
  }

  static inline spire::Ref<T> _instance;
  spire::SequenceHandle hideSequence_;
};

}  // namespace Brenvik::Core
