#pragma once
// Drives a flowing-light material on an interface image: on creation the image gets its own
// material with the shader "Shaders/Flowlight" and the sprite's place in its texture is
// measured (as shares of the texture, y from the bottom); every frame the band's properties
// are written to the material. A graphic that is not an image keeps its material.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

class FlowShaderMaterial : public spire::Component {
 public:
  float widthRate = 1;    // sprite width / texture width
  float heightRate = 1;   // sprite height / texture height
  float xOffsetRate = 0;  // sprite left edge / texture width
  float yOffsetRate = 0;  // sprite bottom edge / texture height (from the texture's bottom)
  spire::Ref<spire::Graphic> maskableGraphic;  // the own graphic
  std::shared_ptr<spire::Texture> flowTex;     // the band's picture (its alpha), template data
  spire::Color tintCol = spire::Color::White();
  float speed = 2;              // how fast the band moves
  spire::Vector2 tiling{1, 1};  // band repeats across the sprite
  float amScale = 0.05f;        // scales the speed
  float width = 1;              // band width factor

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void Start() override { ApplyProperties(); }
  void Update() override { ApplyProperties(); }

 private:
  void ApplyProperties();
};
