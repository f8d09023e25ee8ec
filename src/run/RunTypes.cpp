#include "run/RunTypes.h"

#include "camera/AbstractFollowerCamera.h"
#include "camera/CameraController.h"
#include "camera/CameraFollower.h"
#include "camera/PivotRigCamera.h"
#include "camera/ShakeCamera.h"
#include "run/CheckAudioInCam.h"
#include "run/EffectManager.h"
#include "run/FailArea.h"
#include "run/Floors.h"
#include "run/FlowShaderMaterial.h"
#include "run/GameManager.h"
#include "run/GoalAreas.h"
#include "run/Hazards.h"
#include "run/Hero.h"
#include "run/LightPulsation.h"
#include "run/MoveObject.h"
#include "run/ObjectHelpers.h"
#include "run/PickUps.h"
#include "run/PlayAudio.h"
#include "run/SoundManager.h"

void RegisterRunTypes() {
  GameManager::Register();
  Hero::Register();
  Floors::Register();
  FirstFloor::Register();
  RoofFloor::Register();
  WinArea::Register();
  Ground::Register();
  FailArea::Register();
  FailArea_Ocean::Register();
  MoveDown::Register();
  CameraFollower::Register();
  CameraFollowerEx::Register();
  Brenvik::Core::ShakeCamera::Register();
  SoundManager::Register();
  EffectManager::Register();
  PlayAudio::Register();
  LightPulsation::Register();
  CheckAudioInCam::Register();
  FlowShaderMaterial::Register();
  Tolmar::ThirdPersonSystem::Cameras::AbstractFollowerCamera::Register();
  Tolmar::ThirdPersonSystem::Cameras::PivotRigCamera::Register();
  Tolmar::ThirdPersonSystem::Cameras::CameraController::Register();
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
