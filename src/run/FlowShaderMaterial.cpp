/*
 * Gives an interface image its own flowing-light material and keeps the shader properties current.
 * Awake creates the material and measures the sprite's place in its texture; ApplyProperties then
 * writes those shares and the tunable fields at start and on each update, so a changed field shows
 * without further calls. A graphic of another kind skips the measuring, but any material it has
 * still receives the properties.
 */
#include "run/FlowShaderMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"

using namespace spire;

namespace {
constexpr float kClipSoft = 10;  // softness of the band's ends at the sprite's edges
}

void FlowShaderMaterial::Awake() {
  maskableGraphic = gameObject()->GetComponent<Graphic>();
  auto* image = dynamic_cast<Image*>(maskableGraphic.Get());
  if (!image) return;
  image->material = Material::Create(Shader::Find("Flowlight"), "Flowlight");
  const Sprite* sprite = image->sprite.get();
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  // Without a usable texture the shares keep their defaults of 1 and 0, as for a sprite that fills
  // its texture. The size check also prevents a division by zero.
  if (texture && texture->Width() > 0 && texture->Height() > 0) {
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    const Rect r = sprite->rect;  // pixels from the texture's top-left corner
    widthRate = r.width / w;
    heightRate = r.height / h;
    xOffsetRate = r.x / w;
    // Converts from a top-based to a bottom-based y: in a texture 200 high, a rect with y 50 and
    // height 30 ends 120 above the bottom, which gives 0.6.
    yOffsetRate = (h - r.y - r.height) / h;
  }
  Log::Info(" widthRate{}, heightRate{}， xOffsetRate{}， yOffsetRate{}", widthRate, heightRate, xOffsetRate,
            yOffsetRate);
}

void FlowShaderMaterial::ApplyProperties() {
  Graphic* graphic = maskableGraphic.Get();
  Material* m = graphic ? graphic->material.get() : nullptr;
  if (!m) return;
  m->SetTexture("_FlowTex", flowTex);
  m->SetColor("_FlowlightColor", tintCol);
  m->SetFloat("_MoveSpeed", speed);
  m->SetVector("_Tiling", Vector4(tiling.x, tiling.y, 0, 0));
  m->SetFloat("_AmScale", amScale);
  m->SetFloat("_WidthRate", widthRate);
  m->SetFloat("_HeightRate", heightRate);
  m->SetFloat("_XOffset", xOffsetRate);
  m->SetFloat("_YOffset", yOffsetRate);
  m->SetFloat("_ClipSoftX", kClipSoft);
  m->SetFloat("_ClipSoftY", kClipSoft);
  m->SetFloat("_Width", width);
}

void FlowShaderMaterial::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("flowTex", flowTex);
  v.Field("tintCol", tintCol);
  v.Field("speed", speed);
  v.Field("tiling", tiling);
  v.Field("amScale", amScale);
  v.Field("width", width);
}

void FlowShaderMaterial::Register() {
  TypeRegistry::Register<FlowShaderMaterial, Component>("FlowShaderMaterial");
}
