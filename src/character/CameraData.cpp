/*
 * Turns a .camera JSON file into a framing asset. The registered loader reads the whole file,
 * refuses it unless the top level is an object, then takes two optional keys one by one; a missing
 * or badly typed key does not fail the load.
 */
#include "character/CameraData.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Tolmar::ThirdPersonSystem::Cameras {

void CameraData::RegisterLoader() {
  spire::Resources::RegisterLoader<CameraData>(
      {".camera"}, [](const std::string& full) -> std::shared_ptr<spire::Resource> {
        std::ifstream in(full, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, bad JSON comes back as a discarded value. A file that cannot be
        // opened yields empty text and ends up there too.
        auto doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
          spire::Log::Error("CameraData: {} is not a JSON object", full);
          return nullptr;
        }
        auto data = std::make_shared<CameraData>();
        if (auto it = doc.find("Offset"); it != doc.end()) {
          // Filled apart from the asset, so an array whose third entry is bad leaves Offset at its
          // default, not half written.
          spire::Vector3 v;
          if (it->is_array() && it->size() == 3 && spire::JsonToFloat((*it)[0], v.x) &&
              spire::JsonToFloat((*it)[1], v.y) && spire::JsonToFloat((*it)[2], v.z)) {
            data->Offset = v;
          } else {
            spire::Log::Error("CameraData: {}: Offset must be three numbers", full);
          }
        }
        if (auto it = doc.find("FieldOfView"); it != doc.end()) {
          if (!spire::JsonToFloat(*it, data->FieldOfView))
            spire::Log::Error("CameraData: {}: FieldOfView must be a number", full);
        }
        return data;
      });
}

}  // namespace Tolmar::ThirdPersonSystem::Cameras
