/*
 * Fills the version label once, when the component awakes: application version 1.4 with channel id
 * 3 reads "V.1.4 - 3". Without a text component on the same object nothing is written.
 */
#include "scenes/Version.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "platform/Application.h"
#include "services/ChannelSDK.h"

#include <fmt/format.h>

namespace Brenvik {

std::string Version::Text() {
  return fmt::format("V.{0} - {1}", spire::Application::Version(), ChannelInfo::ID);
}

void Version::Register() { spire::TypeRegistry::Register<Version, spire::Component>("Version"); }

void Version::Awake() {
  if (auto* label = GetComponent<spire::Text>()) label->text = Text();
}

}  // namespace Brenvik
