#pragma once
// UILocalize: a fixed label read from the language table by key. It fills its object's text (or,
// without a text, shows the sprite whose resource path the key's value names) when it is created
// and again after every language change.

#include "engine/core/Component.h"

#include <string>

namespace Brenvik::Core {

class UILocalize : public spire::Component {
 public:
  std::string Key;             // language table key; a missing key shows the empty text
  bool multipleLines = false;  // turn the backslash-n pairs of the text into line breaks

  void UpdateText();

  void VisitFields(spire::FieldVisitor& v) override;
  static void Register();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int subscription_ = 0;  // id in the language-change list
};

}  // namespace Brenvik::Core
