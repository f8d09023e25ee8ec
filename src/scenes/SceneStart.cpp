/*
 * Plays the splash as one coroutine started on the first frame: each notice is shown and waited
 * out, and the last step loads the home scene by its index.
 */
#include "scenes/SceneStart.h"

#include "data/CTblString.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "platform/services/MobileServices.h"
#include "ui/framework/ScreenHelpers.h"

using namespace spire;

void SceneStart::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("analyticsAppId", analyticsAppId);
  v.Field("companyText", companyText);
  v.Field("warningText", warningText);
}

void SceneStart::Start() { StartSequence(LoadSceneHome(3)); }

Sequence SceneStart::LoadSceneHome(float delayTime) {
  ShowWithClip(companyText.Get(), "");
  co_await Wait(delayTime);
  if (!MobileServices::IsInitialized()) MobileServices::Initialize();
  // The language is read only after the first wait. With any other language the company text stays
  // up until the scene changes, so the waits add up to 3 s instead of 6.
  if (Brenvik::Core::CTblString::Instance().GetLanguage() == "ChineseSimplified") {
    if (companyText) companyText->SetActive(false);
    ShowWithClip(warningText.Get(), "FadeIn");
    co_await Wait(delayTime);
  }
  co_await EndOfFrame();
  Log::Info("splash: to the home scene");
  GetWorld()->Scenes().LoadScene(1);
}
