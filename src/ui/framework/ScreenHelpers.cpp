#include "ui/framework/ScreenHelpers.h"

#include "engine/ui/Text.h"

void SetChildText(spire::GameObject* screen, const std::string& path, const std::string& text) {
  spire::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
  if (auto* label = t ? t->gameObject()->GetComponent<spire::Text>() : nullptr) label->text = text;
}
