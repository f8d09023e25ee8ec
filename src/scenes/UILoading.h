#pragma once
// UILoading: the loading overlay, built from "Prefabs/UI/UILoading" by LoadScene. It closes
// over the old scene like an iris (the float "_Radius" of its hole material goes from 1, open,
// to 0, covered), loads `nextScene` in the background, keeps the screen covered at least
// `minLoadingTime` seconds from the start of the load, and opens again over the new scene; then
// it destroys itself. The overlay is kept across the scene switch.
//
//   delay        0.1 s   first frame -> closing starts
//   closing      tweenTime (0.5 s), then the icon grows in (0.5 s, out-back)   -> OnLoadStart
//   loading      OnLoading; background load; wait up to minLoadingTime (3 s) from its start
//   revealing    OnLoadEnd; icon out (0.4 s, in-back) and 0.2 s; opening (0.5 s) -> OnRemoved
// Without an icon both icon steps and the 0.2 s pause are left out. With an empty `nextScene`
// the overlay closes and stays (nothing is loaded). An unknown scene is logged and the overlay
// opens again over the old one. All times are game time.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spire {
class Canvas;
class Image;
class World;
}  // namespace spire

class UILoading : public spire::Component {
 public:
  // Callbacks told the overlay; they may remove themselves while they run.
  class Event {
   public:
    using Callback = std::function<void(UILoading*)>;
    int Add(Callback callback);  // an id for Remove
    void Remove(int id);
    void Invoke(UILoading* loading) const;

   private:
    std::vector<std::pair<int, std::shared_ptr<Callback>>> callbacks_;
    int nextId_ = 1;
  };

  std::shared_ptr<spire::Material> holeMat;  // "_Radius" 1 open, 0 covered; the overlay's own copy
  float delay = 0.1f;                        // seconds from the first frame to the closing
  float minLoadingTime = 3;                  // seconds from the start of the load to the opening
  float tweenTime = 0.5f;                    // seconds of each "_Radius" tween
  std::string nextScene;                     // set by LoadScene
  spire::Ref<spire::Image> iconImage;        // may be none
  Event OnLoadStart, OnLoading, OnLoadEnd, OnRemoved;
  spire::Ref<spire::Canvas> m_Canvas;

  // Builds the overlay for `nextScene` and returns it; it runs by itself from then on.
  static UILoading* LoadScene(const std::string& nextScene);

  // Starts the background load of a scene and answers "done?" once a frame. The default asks
  // the world's scene manager; tests put a scripted load in its place (null restores).
  using SceneLoader = std::function<std::function<bool()>(spire::World&, const std::string&)>;
  static void SetSceneLoaderForTesting(SceneLoader loader);

  bool IsLoading() const { return static_cast<bool>(asyncOp); }

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  spire::Sequence Cover();
  spire::Sequence LoadNextScene();
  void FitHole();

  std::function<bool()> asyncOp;  // the running load's "done?", none outside the load
  int fittedWidth_ = 0, fittedHeight_ = 0;
};
