#pragma once
// A simple clip player for interface objects: plays one clip at a time on its object's tree, no
// blending, no state machine. Plays its default clip when it becomes enabled (unless told not
// to); non-looping clips stop on their last pose. Updated once a frame.

#include "engine/animation/AnimationClip.h"
#include "engine/animation/PropertyBindings.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spire {

class ClipPlayer : public Component {
 public:
  // Plays the default clip from its start.
  void Play();
  // Plays the clip of that name (the default clip or one of `clips`) from its start; false and
  // logged when there is none.
  bool Play(std::string_view clipName);
  void PlayClip(const std::string& clipName) { Play(clipName); }  // bindable form
  void Stop();                                                    // stays on the current pose
  bool IsPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view clipName) const;
  const AnimationClip* PlayingClip() const { return playing_.get(); }
  float Time() const { return static_cast<float>(time_); }  // seconds into the playing clip

  // One update of `deltaTime` seconds (the subsystem calls this with frame or unscaled time).
  void Advance(float deltaTime);
  bool UsesUnscaledTime() const { return unscaledTime_; }

  void SetDefaultClip(std::shared_ptr<AnimationClip> clip) { clip_ = std::move(clip); }
  void AddClip(std::shared_ptr<AnimationClip> clip) { clips_.push_back(std::move(clip)); }

  void VisitFields(FieldVisitor& visitor) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  const std::shared_ptr<AnimationClip>* Find(std::string_view name) const;
  void Begin(const std::shared_ptr<AnimationClip>& clip);
  void Sample();

  // fields
  std::shared_ptr<AnimationClip> clip_;                // the default clip
  std::vector<std::shared_ptr<AnimationClip>> clips_;  // more clips, played by name
  bool playAutomatically_ = true;
  bool unscaledTime_ = false;

  // runtime
  std::shared_ptr<AnimationClip> playing_;
  std::vector<int> curveBindings_;
  PropertyBindings bindings_;
  double time_ = 0;
  bool entered_ = false;
  std::vector<std::string> warned_;  // events without a receiver, reported once
};

}  // namespace spire
