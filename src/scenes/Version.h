#pragma once
// Brenvik::Version: a label that shows "V.<application version> - <channel id>" in the text
// component of its own object, written once on creation.

#include "engine/core/Component.h"

#include <string>

namespace Brenvik {

class Version : public spire::Component {
 public:
  static std::string Text();  // the label's text
  static void Register();

 protected:
  void Awake() override;
};

}  // namespace Brenvik
