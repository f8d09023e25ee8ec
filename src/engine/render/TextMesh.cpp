#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

#include <algorithm>

namespace spire {

void TextMesh::VisitFields(FieldVisitor& v) {
  Renderer::VisitFields(v);
  v.Field("text", text_);
  v.Field("fontSize", fontSize_);
  v.Field("color", color);
  v.Field("characterSize", characterSize);
  v.Field("anchor", anchor);
  v.Field("alignment", alignment);
}

void TextMesh::Text(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  InvalidateBounds();
}

void TextMesh::FontSize(int size) {
  size = std::clamp(size, 1, 500);
  if (size == fontSize_) return;
  fontSize_ = size;
  InvalidateBounds();
}

int TextMesh::RasterSize() const {
  // Enough pixels per line to stay sharp at phone distances, few enough to keep uploads small.
  return std::clamp(fontSize_ * 6, 32, 128);
}

Vector2 TextMesh::BlockSize() {
  int px = RasterSize();
  if (measuredText_ != text_ || measuredSize_ != px) {
    measured_ = TextRasterizer::Measure(text_, px);
    measuredText_ = text_;
    measuredSize_ = px;
  }
  if (measured_.y <= 0) return {};
  // The measured height covers all lines; one line is the world height the fields ask for.
  float lineWorld = characterSize * static_cast<float>(fontSize_) / 10.0f;
  float lines = static_cast<float>(std::count(text_.begin(), text_.end(), '\n') + 1);
  float worldPerPixel = lineWorld * lines / measured_.y;
  return {measured_.x * worldPerPixel, measured_.y * worldPerPixel};
}

std::shared_ptr<Texture> TextMesh::GlyphTexture() {
  int px = RasterSize();
  if (builtText_ != text_ || builtSize_ != px || builtAlignment_ != alignment) {
    texture_ = TextRasterizer::Render(text_, px, alignment);
    builtText_ = text_;
    builtSize_ = px;
    builtAlignment_ = alignment;
    // The glyphs belong to this text alone, so they go on its own material copy.
    if (texture_) GetMaterial()->SetMainTexture(texture_);
  }
  return texture_;
}

Matrix4x4 TextMesh::BlockMatrix() {
  Vector2 size = BlockSize();
  int a = static_cast<int>(anchor);
  int col = a % 3, row = a / 3;
  // The quad is centred on its origin; move it so that the anchor point sits at the origin.
  float x = (1 - col) * 0.5f * size.x;
  float y = (row - 1) * 0.5f * size.y;
  return Matrix4x4::TRS({x, y, 0}, Quaternion::Identity(), {size.x, size.y, 1});
}

Mesh* TextMesh::DrawMesh() {
  if (text_.empty() || !GlyphTexture()) return nullptr;
  return Primitives::Shared(PrimitiveType::Quad).get();
}

void TextMesh::AppendInstances(std::vector<DrawInstance>& out, const Quaternion& /*cameraRotation*/) {
  out.push_back({transform()->LocalToWorldMatrix() * BlockMatrix(), color});
}

Bounds TextMesh::LocalBounds() {
  Vector2 size = BlockSize();
  Matrix4x4 m = BlockMatrix();
  return Bounds(m.MultiplyPoint3x4(Vector3::Zero()), {size.x, size.y, 0.01f});
}

}  // namespace spire
