#pragma once
// An engine service that takes part in the frame (physics, animation, rendering ...). The world
// calls the hooks in frame order; a subsystem that needs none of them overrides nothing.

namespace spire {

class World;
class GameObject;
class Component;

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  virtual void BeginFrame(World&) {}             // platform events into input state
  virtual void PhysicsAnimate(World&, float) {}  // animators in physics mode, per step
  virtual void Simulate(World&, float) {}        // one physics step and its contacts
  virtual void Animate(World&) {}                // animators in frame mode, tweens
  virtual void Render(World&) {}
  virtual void EndFrame(World&) {}  // after pending destructions
  // A component is about to be deleted (after OnDestroy); drop any pointer to it.
  virtual void OnComponentDestroyed(Component*) {}
};

}  // namespace spire
