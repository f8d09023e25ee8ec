/*
 * Gives screens shortcuts for labels, clips and the click sound that tolerate missing objects and
 * components, so callers need no checks of their own.
 */
#include "ui/framework/ScreenHelpers.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/ui/Text.h"
#include "run/SoundManager.h"

void SetChildText(spire::GameObject* screen, const std::string& path, const std::string& text) {
  spire::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
  if (auto* label = t ? t->gameObject()->GetComponent<spire::Text>() : nullptr) label->text = text;
}

void ShowWithClip(spire::GameObject* o, const std::string& clip) {
  if (!o) return;
  // Activated before the player is looked up, so an object without one still appears.
  o->SetActive(true);
  if (auto* player = o->GetComponent<spire::ClipPlayer>()) {
    if (clip.empty())
      player->Play();
    else
      player->Play(clip);
  }
}

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClickSound();
}
