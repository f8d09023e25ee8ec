#pragma once
// The controller of one run in the game scene: builds the tower, creates the hero, drains the
// time budget, raises the ocean, receives the climbing and hazard events, and ends the run in a
// game over, a revive or a win, opening the matching screens.

#include "data/GameEnums.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "run/RunEnums.h"
#include "ui/framework/SingletonMono.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Tolmar::ThirdPersonSystem {
class InputManager;
}
class FailArea;
class CameraFollower;
class CoinObject;
class LifeObject;

class GameManager : public Brenvik::Core::SingletonMono<GameManager> {
 public:
  // ---- scene data
  spire::Ref<spire::GameObject> roofFloor;                       // template of the roof
  spire::Ref<spire::GameObject> firstFloor;                      // template of the ground piece
  std::vector<std::shared_ptr<spire::Material>> floorMaterials;  // facade materials, one per run
  std::vector<spire::Ref<spire::GameObject>> listCharacters;  // hero templates; runs use entry HeroSelected
  spire::Ref<FailArea> failArea;                              // the fall trigger
  spire::Ref<spire::GameObject> containFloor;                 // parent of every tower piece
  spire::Ref<spire::GameObject> containCamera;                // carries the tower camera
  spire::Ref<spire::GameObject> tutorialFloor;                // the only floor of level 1
  spire::Vector3 pointHeroStart{0, 1, -4.8f};                 // where heroes are created
  spire::Ref<spire::GameObject> gameWinEffect;                // particle effect of a win
  spire::Ref<spire::GameObject> ocean;                        // the water plane; none disables the rise
  float oceanSpeed = 0.5f;                                    // base rise speed, units per second
  float addLifeByAds = 0;                                     // seconds added to a level's budget at build

  // ---- run state
  bool startClimb = false;
  spire::Ref<Tolmar::ThirdPersonSystem::InputManager> inputManager;
  bool lockControll = true;
  spire::Ref<spire::GameObject> myHeroNow;
  bool gameOver = false;
  EGameOverReason gameOverReason = EGameOverReason::Falldown;
  ETypeHold typeHold = ETypeHold::Ladder;
  int rewardCoin = 0;
  int rewardTicket = 0;
  int rewardLife = 0;  // star rating of the last win
  float life = 0;      // remaining budget, seconds
  float totalLife = 0;
  bool countDown = false;
  int indexMat = 0;
  std::vector<spire::Ref<spire::GameObject>> moutainFloors;  // floor templates
  float totalHeight = 0;
  float intervalTime = 0.1f;
  int nextSide = 0;
  spire::Vector3 lastJumpPosition;
  int reviveAmount = 0;
  std::vector<spire::Ref<spire::Collider>> hitColliders;
  float oceanSpeedAdd = 0;

  // ---- arrow lift
  bool moveArrow = false;     // the lift is carrying the hero
  spire::Vector3 targetMove;  // where the lift takes the hero (world)
  spire::Vector3 velocity;    // smoothing velocity, kept between frames and lifts
  float smoothTime = 0.75f;   // smoothing time of the glide, seconds
  float rotated = 0;          // yaw turned so far during the lift, degrees

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

  // ---- run flow
  void BuildGame();
  void StartGame();
  void OnGameReady();
  void OnClimb();
  void OnClimbLadder();
  void OnGameOver(bool isKinematic, EGameOverReason reason);
  void ReviveGame();
  void OnGameWin(float delayTime);
  int ClacStarRating() const;
  void ShowUIGameWin();
  void SetCollider(bool setValue);
  void UpdateFailAreaHeight();
  float GetCurrentHeight() const;
  float GetTotalHeight() const { return totalHeight; }
  float GetHeightBuilding() const;  // top of the last tower piece, where the lift ends

  // ---- pick-ups and the arrow lift
  void CollectCoin(CoinObject* coin);
  void CollectLife(LifeObject* item);
  void MoveArrowItem();   // takes the hero out of physics and lifts him to the roof
  void HandleMoveItem();  // one frame of the lift; nothing when no lift runs
  void PauseGame();
  void ResumeGame();
  spire::Sequence CreateHero(spire::Vector3 pos, spire::Quaternion rot);
  void DestroyHero();
  void ChangeCharacter();
  // Before the start: the hero standing at the start becomes the one in HeroSelected.
  void ReplaceWaitingHero();
  spire::Sequence AddOceanSpeed();
  spire::Sequence LongPressJumpButton();

  // ---- tower building
  spire::Sequence BuildGame_Levels(int level);
  spire::Sequence BuildGame_Infinite();
  spire::Sequence ClearSceneObjects();
  spire::Sequence CreateFirstFloor();
  spire::Sequence CreateFloors(int floorTotal);
  spire::Sequence CreateRoofFloor();
  void AddFloor_Infinite();

  // Set when the last build could not make a tower (no floor templates): the run never starts,
  // and a headless run ends with an error.
  bool buildFailed = false;

  // True while a building sequence runs (the screens that call BuildGame may test it).
  bool IsBuilding() const { return buildSequence_.IsRunning(); }

  // A run asked for from outside the menus (the command line, tests): the next game scene
  // builds this mode and level instead of the stored progress's next level.
  static void RequestRun(EGameMode mode, int level);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReportLevelEnd();  // analytics: the level run ended (lost or won)
  CameraFollower* Follower() const;
  void ApplyFacade(const std::vector<spire::Ref<spire::Renderer>>& renderers) const;
  // The steps both modes share: clear, hero, ground piece, `floors` floors, roof.
  spire::Sequence BuildTower(int floors);
  // Stands a new floor on the tower's top, adds its height and gives it the facade.
  void StackFloor(spire::GameObject* floor);
  static int ExitSide(const std::string& templateName);
  // Where on the screen a pick-up at `world` shows, for the HUD's flying icons.
  static spire::Vector2 ScreenPositionOf(spire::Vector3 world);
  // The yaw a lifted hero lands with: towards the roof across the nearest edge, degrees.
  float ArrivalYaw(spire::Vector3 heroPosition) const;
  // Switches the hero's core and abilities on or off for the lift.
  void SetHeroAbilitiesEnabled(bool enabled);

  // Puts back what a previous run of this scene visit changed outside its own tower: the ocean's
  // height, the colliders hazards switched off, the last hold.
  void ResetSceneForRun();

  static inline std::optional<std::pair<EGameMode, int>> requestedRun_;
  std::optional<spire::Vector3> oceanStart_;  // the ocean's position when the scene started
  // Every collider SetCollider(false) switched off during this run (hitColliders only keeps the
  // last contact's), switched back on when the next run is built.
  std::vector<spire::Ref<spire::Collider>> switchedOff_;
  spire::SequenceHandle oceanSequence_;
  spire::SequenceHandle buildSequence_;
};
