/*
 * Gathers the registration of the run's components behind one function, so that start-up code
 * needs a single call. Each class describes its own fields and methods in its static Register;
 * this list only names the classes. The scene controllers have a list of their own in
 * RegisterSceneTypes.
 */
#include "run/RunTypes.h"

#include "run/CheckAudioInCam.h"
#include "run/EffectManager.h"
#include "run/FailArea.h"
#include "run/FailArea_Ocean.h"
#include "run/FirstFloor.h"
#include "run/Floors.h"
#include "run/FlowShaderMaterial.h"
#include "run/GameManager.h"
#include "run/Ground.h"
#include "run/Hazards.h"
#include "run/Hero.h"
#include "run/HeroIconSheet.h"
#include "run/HeroLook.h"
#include "run/LightPulsation.h"
#include "run/MoveDown.h"
#include "run/MoveObject.h"
#include "run/ObjectHelpers.h"
#include "run/PickUps.h"
#include "run/PlayAudio.h"
#include "run/ReachCue.h"
#include "run/RoofFloor.h"
#include "run/RunMoments.h"
#include "run/SoundManager.h"
#include "run/WinArea.h"

// A new run component needs its header included above and its Register call added here. One header
// may supply several types, as PickUps.h does with CoinObject, LifeObject and CollArrowUp.
void RegisterRunTypes() {
  GameManager::Register();
  Hero::Register();
  HeroLook::Register();
  HeroIconSheet::Register();
  Floors::Register();
  FirstFloor::Register();
  RoofFloor::Register();
  WinArea::Register();
  Ground::Register();
  FailArea::Register();
  FailArea_Ocean::Register();
  MoveDown::Register();
  SoundManager::Register();
  EffectManager::Register();
  PlayAudio::Register();
  ReachCue::Register();
  RunMoments::Register();
  LightPulsation::Register();
  CheckAudioInCam::Register();
  FlowShaderMaterial::Register();
  CoinObject::Register();
  LifeObject::Register();
  CollArrowUp::Register();
  ObstacleObject::Register();
  ShardVine::Register();
  HideRock::Register();
  MoveObject::Register();
  DisableMe::Register();
  HideMe::Register();
  FixedRotation::Register();
  RelativePosition::Register();
  MyParent::Register();
}
