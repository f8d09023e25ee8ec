#pragma once
// The autoplay bot: plays a run the way a person would. It only touches the screen (taps and
// swipes at pixel positions, injected like a finger on the touch screen) and only looks at what
// a player sees: the buttons on screen, where the hero is and what he is doing, and the holds
// and ladders around him (their shapes projected with the main camera).
//
// Each frame it waits until the hero has settled (hanging still, standing, or stuck at a
// ladder's top), then picks the next hold up the route and makes the gesture that gets there:
// a swipe up to hop or climb, a swipe sideways to jump across, a tap beside the hero to shuffle
// along a long ledge, and a double tap to stop there.
//
// While the tutorial's hint bubble is up it does what the step shows instead: a tap where the
// hand points, or a swipe along the arrow, each once the hero has settled.

#include "app/AutoplayItems.h"
#include "app/AutoplayMenus.h"
#include "app/AutoplayTerrace.h"
#include "engine/core/CachedLookup.h"
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "run/GameManager.h"

#include <vector>

namespace spire {
class Transform;
class Collider;
}  // namespace spire

class Autoplay : public spire::Component {
 public:
  // Adds the bot to the world as an object that survives scene loads. `paceSeconds` is how long
  // it looks at a settled hero before each gesture from rest (0: as soon as he has settled), a
  // stand-in for a slower, newer player.
  // With `wholeGame` it plays from the splash on through every screen (AutoplayMenus.h);
  // otherwise it presses only the pre-start screen's Start and climbs.
  static Autoplay* Install(spire::World& world, float paceSeconds = 0, bool wholeGame = false);

  int gestures = 0;       // gestures made so far
  float paceSeconds = 0;  // pause before each gesture from rest, game seconds
  bool wholeGame = false;
  MenuWatch menus;

  static void Register();

 protected:
  void Update() override;

 private:
  struct Hold {
    spire::Vector3 center;  // bounds centre, world
    spire::Vector3 min, max;
    bool ladder = false;
  };
  enum class Step { Down, Move, Up };
  struct Touch {
    Step step;
    spire::Vector2 pixel;
    int waitFrames;  // frames to wait after this step
  };

  bool PressVisibleButton(const char* objectName);
  // The tutorial is up (its hint bubble shows): follows its pointer. False when it is not up.
  bool FollowTutorial(bool settled);
  void Decide(spire::Transform& hero);
  int RouteSide(spire::Vector3 feet, spire::Vector3 forward, spire::Vector3 right);
  void QueueSwipe(spire::Vector2 delta);
  void QueueSwipeFrom(spire::Vector2 from, spire::Vector2 delta);
  void QueueTap(spire::Vector2 pixel);
  spire::Vector2 ScreenOf(spire::Vector3 world) const;
  const std::vector<Hold>& HoldsNear(spire::Vector3 position, float radius);
  static spire::Vector3 BodyCentre(spire::Vector3 feet);
  static spire::Vector3 HangingCentre(const Hold& hold, spire::Vector3 forward);

  std::vector<Touch> touches_;  // the steps still to make, from nextTouch_ on (kept between gestures)
  std::size_t nextTouch_ = 0;
  int wait_ = 0;
  spire::Vector3 lastPosition_;
  int stillFrames_ = 0;
  float stillSeconds_ = 0;    // game time the hero has been still
  int shuffleDirection_ = 0;  // +1 / -1 while shuffling along a ledge
  int sinceGesture_ = 0;
  int buttonCooldown_ = 0;
  spire::Ref<spire::GameObject> pressedButton_;  // the button last pressed, while it stays up
  long long pressedFrame_ = 0;
  // What it looks up every frame, found again only when the world's objects change.
  spire::CachedLookup<spire::Button> buttons_;
  spire::CachedLookup<GameManager> games_;
  spire::CachedLookup<spire::Image> images_{"ChatBox", "TapHand", "SwipeArrow"};  // the tutorial's
  std::vector<spire::Collider*> overlaps_;  // storage of HoldsNear, kept between frames
  std::vector<Hold> holds_;
  ItemWatch items_;  // obstacles, vines and crumbling holds around the hero
  TerraceWatch terrace_;
};
