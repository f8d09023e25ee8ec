/*
 * Dresses a hero by matching the ends of its material names to the parts of the look. Apply walks
 * the renderers, lets Tint recolour each matching one and scales the hair and the clothed body
 * parts; then it hangs the hat on the head bone and tints that too. Awake triggers it, and a flag
 * stops a second run, which would multiply the scales again.
 */
#include "run/HeroLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <string_view>

using namespace spire;

namespace {

// The size test comes first because the subtraction is unsigned: with a name shorter than the tail
// it would wrap round and substr would throw.
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

float Brightest(Color c) { return std::max({c.r, c.g, c.b}); }

// The new colour; a glow the material has keeps its strength but takes the new colour's hue, so
// an orange glow does not turn a purple shirt pink.
void Tint(Renderer& r, Color c) {
  // Returns before GetMaterial, so a part without a colour of its own is left on the material it
  // has.
  if (c.a <= 0) return;
  std::shared_ptr<Material> m = r.GetMaterial();
  const Color old = m->GetColor();
  if (m->HasProperty("_EmissionColor")) {
    const Color glow = m->GetColor("_EmissionColor");
    // Strength is the glow's brightest channel relative to the old colour's: 0.4 over 0.8 gives
    // 0.5, so a new colour of (0.2, 0.6, 1) glows at (0.1, 0.3, 0.5). A black old colour gives 0,
    // which avoids the division and puts the glow out. The old colour has to be read before
    // SetColor replaces it.
    const float k = Brightest(old) > 0 ? Brightest(glow) / Brightest(old) : 0;
    m->SetColor("_EmissionColor", Color{c.r * k, c.g * k, c.b * k, glow.a});
  }
  m->SetColor(c);
}

// Depth first, starting with the object itself; the first match wins, and null means that no
// object of that name is in the tree.
Transform* FindDeep(Transform* t, std::string_view name) {
  if (!t) return nullptr;
  if (t->gameObject()->Name() == name) return t;
  for (int i = 0; i < t->ChildCount(); ++i)
    if (Transform* found = FindDeep(t->GetChild(i), name)) return found;
  return nullptr;
}

}  // namespace

void HeroLook::Apply() {
  if (applied_) return;
  applied_ = true;
  // Renderers without a material, or whose material name has none of the five endings, keep their
  // look.
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
    const std::shared_ptr<Material>& shared = r->SharedMaterial();
    if (!shared) continue;
    const std::string& name = shared->name;
    Transform* t = r->transform();
    bool body = false;
    if (EndsWith(name, "HeroSkin")) {
      Tint(*r, skin);
    } else if (EndsWith(name, "HeroHair")) {
      Tint(*r, hair);
      Vector3 s = t->LocalScale();
      t->SetLocalScale({s.x * hairScale.x, s.y * hairScale.y, s.z * hairScale.z});
    } else if (EndsWith(name, "HeroShirt")) {
      Tint(*r, shirt);
      body = true;
    } else if (EndsWith(name, "HeroPants")) {
      Tint(*r, pants);
      body = true;
    } else if (EndsWith(name, "HeroShoes")) {
      Tint(*r, shoes);
    }
    // Only shirt and trousers set the flag. Height is left alone so that the hero stays as tall: a
    // bulk of 1.2 turns a scale of (1, 1, 1) into (1.2, 1, 1.2).
    if (body && bulk != 1) {
      Vector3 s = t->LocalScale();
      t->SetLocalScale({s.x * bulk, s.y, s.z * bulk});
    }
  }
  if (GameObject* original = hat.Get()) {
    Transform* head = FindDeep(transform(), "Head");
    if (head && !head->Find("Hat")) {  // a copy of a dressed hero has its hat already
      GameObject* worn = Instantiate(original, head, false);
      // This name is what the Find above looks for, so the two strings must stay the same.
      worn->SetName("Hat");
      if (hatColor.a > 0)
        for (MeshRenderer* r : worn->GetComponentsInChildren<MeshRenderer>(true)) Tint(*r, hatColor);
    }
  }
}

void HeroLook::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("skin", skin);
  v.Field("hair", hair);
  v.Field("shirt", shirt);
  v.Field("pants", pants);
  v.Field("shoes", shoes);
  v.Field("hat", hat);
  v.Field("hatColor", hatColor);
  v.Field("hairScale", hairScale);
  v.Field("bulk", bulk);
}

void HeroLook::Register() { TypeRegistry::Register<HeroLook, Component>("HeroLook"); }
