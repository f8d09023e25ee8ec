#pragma once
// Builds object trees from JSON (templates and scenes) and copies trees (Instantiate).
//
// An object:  {"name": "Door", "tag": "Player", "layer": 15 or "Character", "active": true,
//              "position": [x, y, z], "rotation": [pitch, yaw, roll] or [x, y, z, w],
//              "scale": [x, y, z], "components": [{"type": "BoxCollider", "size": [1, 2, 1]}],
//              "children": [...]}
// or a copy of a template with changes: {"prefab": "Prefabs/Door", "name": ..., "position": ...,
//              "components": [extra components], "children": [extra children]}.
// Field values: numbers, strings, arrays for vectors, "#RRGGBB[AA]" or arrays for colours,
// "#Path/To/Object" for a reference inside the same file ("#" is the root), "#Path:TypeName"
// for a component of that type on it (when the object has several of the field's type),
// "@Path" for a resource or a template, null for none.

#include "engine/core/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace spire {

class World;

// Builds the objects of `doc` (one object or an array of them) into `world`, outside the
// lifecycle (call World::ActivateTree on each root). Errors are logged with `source` and the
// broken parts skipped.
std::vector<GameObject*> BuildObjectTrees(World& world, const nlohmann::json& doc, const std::string& source);

// Copies `original` and everything below it into `world`, outside the lifecycle. References
// between objects of the copied tree point to the copies; references outside it are kept.
GameObject* CloneTree(const GameObject& original, World& world, Transform* parent);

// Copies the field values of `from` into `to` (same type), mapping references through `remap`.
void CopyFields(Component& from, Component& to, const std::vector<std::pair<const Object*, Object*>>& remap);

}  // namespace spire
