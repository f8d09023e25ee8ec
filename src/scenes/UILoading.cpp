/*
 * Runs a scene change behind a closing and opening hole, in two chained coroutines: Cover shrinks
 * the hole and starts LoadNextScene, which polls the load, widens the hole again and destroys the
 * object. Both drive the radius of one material, so they must not overlap in their tweens; Cover
 * starts the second only after its own have finished. The running load is held in asyncOp, a plain
 * function asked once a frame, which lets a test put a scripted load in the scene manager's place.
 */
#include "scenes/UILoading.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

using namespace spire;

namespace {

constexpr float kIconInSeconds = 0.5f;
constexpr float kIconOutSeconds = 0.4f;
constexpr float kIconOutPause = 0.2f;  // seconds between the icon's going and the opening
constexpr float kIconShare = 0.22f;    // icon side as a share of the screen's shorter side

// Turns the scene manager's operation into the "done?" function that LoadNextScene polls. The
// returned lambda shares ownership of the operation, so it stays alive for as long as asyncOp
// holds the lambda.
std::function<bool()> LoadWithSceneManager(World& world, const std::string& name) {
  std::shared_ptr<AsyncOperation> op = world.Scenes().LoadSceneAsync(name);
  if (!op) return [] { return true; };  // logged by the scene manager; nothing to wait for
  return [op] { return op->IsDone(); };
}

// A function-local static is built on first use, whatever the order of static initialisation.
// While it is empty, LoadNextScene uses the scene manager.
UILoading::SceneLoader& Loader() {
  static UILoading::SceneLoader loader;
  return loader;
}

}  // namespace

// Ids count up from 1 within one event and are not handed out again after Remove, so a stale id
// matches nothing.
int UILoading::Event::Add(Callback callback) {
  callbacks_.emplace_back(nextId_, std::make_shared<Callback>(std::move(callback)));
  return nextId_++;
}

void UILoading::Event::Remove(int id) {
  std::erase_if(callbacks_, [id](const auto& c) { return c.first == id; });
}

void UILoading::Event::Invoke(UILoading* loading) const {
  // The copy shares ownership of the callbacks, so one removed midway stays alive and still runs
  // in this round, while one added midway waits for the next Invoke.
  auto now = callbacks_;  // callbacks may remove themselves
  for (const auto& c : now) (*c.second)(loading);
}

void UILoading::SetSceneLoaderForTesting(SceneLoader loader) { Loader() = std::move(loader); }

// A null result means that no overlay runs and no event will fire, so callers have to check it
// before adding callbacks.
UILoading* UILoading::LoadScene(const std::string& nextScene) {
  GameObject* original = Resources::LoadPrefab("Prefabs/UI/UILoading");
  if (!original) {
    Log::Error("loading: the template Prefabs/UI/UILoading is missing; \"{}\" loads without it", nextScene);
    if (World* world = World::Current(); world && !nextScene.empty()) world->Scenes().LoadScene(nextScene);
    return nullptr;
  }
  GameObject* copy = Instantiate(original);
  UILoading* loading = copy ? copy->GetComponent<UILoading>() : nullptr;
  if (!loading) {
    Log::Error("loading: Prefabs/UI/UILoading has no UILoading component");
    return nullptr;
  }
  // Setting the name after Instantiate is early enough, because Cover, started from Start, is the
  // first to read it.
  loading->nextScene = nextScene;
  return loading;
}

void UILoading::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("holeMat", holeMat);
  v.Field("delay", delay);
  v.Field("minLoadingTime", minLoadingTime);
  v.Field("tweenTime", tweenTime);
  v.Field("nextScene", nextScene);
  v.Field("iconImage", iconImage);
}

void UILoading::Register() { TypeRegistry::Register<UILoading, Component>("UILoading"); }

void UILoading::Awake() {
  // The overlay goes on drawing while the next scene replaces the old one.
  DontDestroyOnLoad(gameObject());
  if (Image* icon = iconImage.Get()) icon->transform()->SetLocalScale({0, 0, 0});
  // Its own copy of the material, so that two overlays never share one radius.
  holeMat = holeMat ? holeMat->Clone() : Material::Create(Resources::Load<Shader>("Shaders/UIHole"));
  // Starts fully open, so the old scene stays visible during the delay before the closing tween.
  holeMat->SetFloat("_Radius", 1);
  if (transform()->ChildCount() > 0)
    if (auto* hole = transform()->GetChild(0)->gameObject()->GetComponent<Image>()) hole->material = holeMat;
  m_Canvas = GetComponent<Canvas>();
  FitHole();
}

void UILoading::FitHole() {
  // A square around the screen's centre. Its side is the larger screen side, so that the cover
  // reaches the screen's edges in landscape too (the overlay canvas counts in pixels).
  fittedWidth_ = Screen::Width();
  fittedHeight_ = Screen::Height();
  const float side = static_cast<float>(std::max(fittedWidth_, fittedHeight_));
  if (transform()->ChildCount() > 0)
    if (auto* rect = transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()) {
      rect->SetSizeDelta({side, side});
    }
  if (Image* icon = iconImage.Get())
    if (auto* rect = icon->GetComponent<RectTransform>()) {
      // On a 1920 by 1080 screen the icon's side is 0.22 * 1080 = 237.6 pixels, while the cover's
      // side is 1920.
      const float iconSide = kIconShare * static_cast<float>(std::min(fittedWidth_, fittedHeight_));
      rect->SetSizeDelta({iconSide, iconSide});
    }
}

void UILoading::Start() { StartSequence(Cover()); }

void UILoading::Update() {
  if (Screen::Width() != fittedWidth_ || Screen::Height() != fittedHeight_) FitHole();  // window resized
}

Sequence UILoading::Cover() {
  if (Canvas* canvas = m_Canvas.Get()) canvas->worldCamera = Camera::Main();
  Log::Info("loading: covering \"{}\" for \"{}\" (t={:.2f})", GetWorld()->Scenes().ActiveSceneName(),
            nextScene, Time::CurrentTime());
  co_await Wait(delay);
  co_await Tweens::MaterialFloat(holeMat, "_Radius", 0, tweenTime)->WaitForCompletion();
  if (Image* icon = iconImage.Get()) {
    auto grow = Tweens::Scale(icon->transform(), Vector3{1, 1, 1}, kIconInSeconds);
    grow->SetEase(Ease::OutBack);
    co_await grow->WaitForCompletion();
  }
  OnLoadStart.Invoke(this);
  // The load runs as a sequence of its own; Cover ends here without waiting for it.
  if (!nextScene.empty()) StartSequence(LoadNextScene());
}

Sequence UILoading::LoadNextScene() {
  // These callbacks run before the load is requested, so IsLoading() still answers false to them.
  OnLoading.Invoke(this);
  const float begin = Time::CurrentTime();
  asyncOp = Loader() ? Loader()(*GetWorld(), nextScene) : LoadWithSceneManager(*GetWorld(), nextScene);
  co_await Until([this] { return asyncOp(); });
  const float elapsed = Time::CurrentTime() - begin;
  Log::Info("loading: \"{}\" loaded in {:.2f} s (t={:.2f})", nextScene, elapsed, Time::CurrentTime());
  // Tops a quick load up to the minimum: with minLoadingTime 3, a load of 1.2 s waits another 1.8
  // s, and one of 4 s does not wait here at all.
  if (minLoadingTime > elapsed) co_await Wait(minLoadingTime - elapsed);
  co_await EndOfFrame();
  OnLoadEnd.Invoke(this);
  // Cleared only after OnLoadEnd has been told, so IsLoading() is still true inside those
  // callbacks and false during the whole reveal.
  asyncOp = nullptr;
  if (Image* icon = iconImage.Get()) {
    auto shrink = Tweens::Scale(icon->transform(), Vector3{0, 0, 0}, kIconOutSeconds);
    shrink->SetEase(Ease::InBack);
    co_await shrink->WaitForCompletion();
    co_await Wait(kIconOutPause);
  }
  co_await Tweens::MaterialFloat(holeMat, "_Radius", 1, tweenTime)->WaitForCompletion();
  Log::Info("loading: \"{}\" shown (t={:.2f})", GetWorld()->Scenes().ActiveSceneName(), Time::CurrentTime());
  // Told before Destroy, so the callbacks still receive a live overlay; they must not keep the
  // pointer afterwards.
  OnRemoved.Invoke(this);
  Destroy(gameObject());
}
