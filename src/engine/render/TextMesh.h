#pragma once
// Text shown in the 3D scene, facing the object's -z (readable by a camera looking along the
// object's +z). One line is `characterSize` × `fontSize` / 10 world units tall; lines split at
// '\n'. The glyphs are drawn into a texture when first shown and again after a change.

#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"

#include <string>

namespace spire {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class TextMesh : public Renderer {
 public:
  void VisitFields(FieldVisitor& v) override;

  const std::string& Text() const { return text_; }
  void Text(const std::string& text);
  int FontSize() const { return fontSize_; }
  void FontSize(int size);       // 1..500
  Color color = Color::White();  // multiplies the material's colour; changes cost nothing
  float characterSize = 0.1f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;

  // Size of the text block in the object's units (before its scale).
  Vector2 BlockSize();
  // The rasterised glyphs (built on demand; none for empty text).
  std::shared_ptr<Texture> GlyphTexture();

  Mesh* DrawMesh() override;
  void AppendInstances(std::vector<DrawInstance>& out, const Quaternion& cameraRotation) override;
  Bounds LocalBounds() override;
  bool BoundsFollowFields() const override { return true; }
  const char* DefaultMaterialName() const override { return "Text"; }

 private:
  Matrix4x4 BlockMatrix();
  int RasterSize() const;

  std::string text_;
  int fontSize_ = 10;
  // What the texture was built from.
  std::string builtText_;
  int builtSize_ = 0;
  TextAlignment builtAlignment_ = TextAlignment::Center;
  std::shared_ptr<Texture> texture_;
  Vector2 measured_;
  std::string measuredText_;
  int measuredSize_ = -1;
};

}  // namespace spire
