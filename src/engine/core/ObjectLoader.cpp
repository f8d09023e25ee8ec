/*
 * Turns JSON into object trees and copies existing trees, both in two passes: objects and
 * components are created first, and field values follow once the objects they may refer to exist.
 * TreeBuilder creates the objects and queues each component with its JSON; JsonReader then fills
 * the fields and resolves paths through Document. CloneTree records a remap from originals to
 * copies while it creates, sorts it, and lets CopyFields redirect references with it. A "prefab"
 * key runs CloneTree inside a build, and Instantiate adds naming, placing, scene marking and
 * activation around it.
 */
#include "engine/core/ObjectLoader.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <set>
#include <unordered_map>

namespace spire {
namespace {

using json = nlohmann::json;

// Demands exactly n elements and refuses any other length before out is touched, so callers can
// try one length and then another on the same buffer.
bool ReadFloats(const json& j, float* out, size_t n) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!JsonToFloat(j[i], out[i])) return false;
  }
  return true;
}

bool ReadQuaternion(const json& j, Quaternion& q) {
  float v[4];
  // The length decides the meaning: [0, 90, 0] is read as Euler angles, [0, 0, 0, 1] as x, y, z,
  // w. The second form is normalised, since the numbers in a file need not have unit length.
  if (ReadFloats(j, v, 3)) {
    q = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
  }
  if (ReadFloats(j, v, 4)) {
    q = Quaternion(v[0], v[1], v[2], v[3]).Normalized();
    return true;
  }
  return false;
}

bool ReadColor(const json& j, Color& c) {
  if (j.is_string()) return Color::FromHex(j.get<std::string>().c_str(), c);
  // Alpha starts at 1 and a three-number array leaves it alone, so [1, 0, 0] gives an opaque red.
  float v[4] = {0, 0, 0, 1};
  if (ReadFloats(j, v, 3) || ReadFloats(j, v, 4)) {
    c = {v[0], v[1], v[2], v[3]};
    return true;
  }
  return false;
}

bool ReadLayer(const json& j, int& layer) {
  bool clamped = false;
  if (j.is_number_integer()) {
    // The bounds -1 and 32 lie just outside the valid 0..31, so a number limited to them is still
    // refused by the range test at the end.
    if (!JsonToInt(j, layer, clamped, -1, 32)) return false;
  } else if (j.is_string())
    layer = Layer::NameToLayer(j.get<std::string>());
  else
    return false;
  return layer >= 0 && layer < 32;
}

// Resolves "#path" references against the roots of one document.
struct Document {
  std::string source;
  // Complete only when BuildObjectTrees has built every root, so Resolve has to wait until then.
  std::vector<GameObject*> roots;

  GameObject* Resolve(std::string_view path) const {
    if (roots.empty()) return nullptr;
    // With a single root the path starts below it and leaves out its name: "Hinge/Handle" is
    // looked up under the root, and an empty path is the root itself.
    if (roots.size() == 1) {
      Transform* t = path.empty() ? roots[0]->transform() : roots[0]->transform()->Find(path);
      return t ? t->gameObject() : nullptr;
    }
    // With several roots the first segment picks the root by name: "Door/Handle" looks for
    // "Handle" under "Door". A path without a slash returns the first root of that name.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->Name() != first) continue;
      if (slash == std::string_view::npos) return r;
      Transform* t = r->transform()->Find(path.substr(slash + 1));
      // A miss goes on to the next root, because another one may share the name and hold the path.
      if (t) return t->gameObject();
    }
    return nullptr;
  }
};

// Fills the fields of one component or one nested struct from a JSON object. It keeps references
// to the values and the document, so both must outlive it. A field without a key keeps its current
// value, and one that cannot be read is logged while the others carry on.
class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const json& values, const Document& doc, std::string owner, bool isComponent = true)
      : values_(values), doc_(doc), owner_(std::move(owner)), isComponent_(isComponent) {}

  void Visit(const char* name, const FieldRef& field) override {
    if (std::string_view(name) == "type" && isComponent_) {
      // "type" names the component's class in a template; a field cannot use it.
      Log::Error("{}: {} has a field named \"type\", which templates reserve; rename the field", doc_.source,
                 owner_);
      return;
    }
    // Recorded before the lookup, so a key whose value cannot be read gets the warning below but
    // is not also reported by WarnUnknown.
    visited_.insert(name);
    auto it = values_.find(name);
    if (it == values_.end()) return;
    if (!Read(*it, field))
      Log::Warning("{}: {}: cannot read field \"{}\" from {}", doc_.source, owner_, name, it->dump());
  }

  void WarnUnknown() const {
    for (auto it = values_.begin(); it != values_.end(); ++it) {
      if ((it.key() != "type" || !isComponent_) && !visited_.count(it.key()))
        Log::Warning("{}: {} has no field \"{}\"", doc_.source, owner_, it.key());
    }
  }

 private:
  // False means the JSON does not fit the field; Visit turns it into one warning for the whole
  // field, even when a single list element was the cause. Each case casts f.ptr according to
  // f.kind, so the two must agree.
  bool Read(const json& j, const FieldRef& f) {
    switch (f.kind) {
      case FieldKind::Bool:
        if (!j.is_boolean() && !j.is_number()) return false;
        *static_cast<bool*>(f.ptr) = j.is_boolean() ? j.get<bool>() : j.get<double>() != 0;
        return true;
      case FieldKind::Int: {
        bool clamped = false;
        if (!JsonToInt(j, *static_cast<int*>(f.ptr), clamped)) return false;
        if (clamped)
          Log::Warning("{}: {}: {} is out of range for a whole number; {} is used", doc_.source, owner_,
                       j.dump(), *static_cast<int*>(f.ptr));
        return true;
      }
      case FieldKind::Float:
        return JsonToFloat(j, *static_cast<float*>(f.ptr));
      case FieldKind::String:
        if (!j.is_string()) return false;
        *static_cast<std::string*>(f.ptr) = j.get<std::string>();
        return true;
      case FieldKind::Vector2:
        return ReadFloats(j, &static_cast<Vector2*>(f.ptr)->x, 2);
      case FieldKind::Vector3:
        return ReadFloats(j, &static_cast<Vector3*>(f.ptr)->x, 3);
      case FieldKind::Vector4:
        return ReadFloats(j, &static_cast<Vector4*>(f.ptr)->x, 4);
      case FieldKind::Quaternion:
        return ReadQuaternion(j, *static_cast<Quaternion*>(f.ptr));
      case FieldKind::Color:
        return ReadColor(j, *static_cast<Color*>(f.ptr));
      case FieldKind::LayerMask:
        return ReadMask(j, *static_cast<LayerMask*>(f.ptr));
      case FieldKind::ObjectRef:
        return ReadObjectRef(j, *static_cast<Ref<GameObject>*>(f.ptr));
      case FieldKind::ComponentRef:
        return ReadComponentRef(j, f);
      case FieldKind::Resource:
        return ReadResource(j, f);
      case FieldKind::List: {
        if (!j.is_array()) return false;
        auto* ops = static_cast<const ListOps*>(f.ops);
        ops->resize(f.ptr, j.size());
        bool ok = true;
        // Read stands before `&& ok` so that a bad element does not stop the later ones from being
        // read.
        for (size_t i = 0; i < j.size(); ++i) ok = Read(j[i], ops->at(f.ptr, i)) && ok;
        return ok;
      }
      case FieldKind::Struct: {
        if (!j.is_object()) return false;
        // Passing false lets a struct have a field named "type", which is reserved for components
        // alone. Unknown keys inside the struct are reported here, under the owning component's
        // name.
        JsonReader inner(j, doc_, owner_, false);
        static_cast<const StructOps*>(f.ops)->visit(f.ptr, inner);
        inner.WarnUnknown();
        return true;
      }
    }
    return false;
  }

  bool ReadMask(const json& j, LayerMask& mask) {
    if (j.is_number_integer()) {
      // Narrowing to 32 bits makes -1 a mask with every layer set.
      mask = static_cast<std::uint32_t>(j.get<std::int64_t>());
      return true;
    }
    if (!j.is_array()) return false;
    // Collected in a local so that one unknown layer leaves the field's mask as it was.
    std::uint32_t m = 0;
    for (const auto& e : j) {
      int layer;
      if (!ReadLayer(e, layer)) return false;
      // ReadLayer has limited layer to 0..31, which keeps the shift defined. Layers 0 and 15 give
      // 1 | 32768 = 32769.
      m |= 1u << layer;
    }
    mask = m;
    return true;
  }

  // "#path" → object of this document; "@path" → a template.
  bool Target(const json& j, GameObject*& out, bool& isNull) {
    // A true result with a null target means the JSON was null. A path that leads nowhere, or a
    // string without '#' or '@', returns false, so the callers leave their field alone.
    isNull = j.is_null();
    out = nullptr;
    if (isNull) return true;
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#')
      out = doc_.Resolve(std::string_view(s).substr(1));
    else if (!s.empty() && s[0] == '@')
      out = Resources::LoadPrefab(std::string_view(s).substr(1));
    return out != nullptr;
  }

  bool ReadObjectRef(const json& j, Ref<GameObject>& ref) {
    GameObject* o;
    bool isNull;
    if (!Target(j, o, isNull)) return false;
    ref = o;
    return true;
  }

  bool ReadComponentRef(const json& j, const FieldRef& f) {
    auto* ops = static_cast<const ComponentRefOps*>(f.ops);
    // "#Path:TypeName" picks the first component of that registered type (or a subtype), for
    // objects that carry several components of the field's type.
    const TypeInfo* wanted = nullptr;
    // A copy, so that the type suffix can be cut off: "#Door:BoxCollider" becomes "#Door" with
    // `wanted` set to the type found for "BoxCollider". Strings that start with '@' are passed on
    // whole, colon included.
    json target = j;
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      size_t colon = s.rfind(':');
      if (!s.empty() && s[0] == '#' && colon != std::string::npos) {
        wanted = TypeRegistry::Find(std::string_view(s).substr(colon + 1));
        if (!wanted) return false;
        target = s.substr(0, colon);
      }
    }
    GameObject* o;
    bool isNull;
    if (!Target(target, o, isNull)) return false;
    // Stays null for a JSON null, which clears the field. An object without a matching component
    // is a failure instead, and set is not reached.
    Component* pick = nullptr;
    if (o) {
      for (const auto& c : o->Components()) {
        // A component has to suit the field's own type first; the type named in the string can
        // only narrow the choice further.
        if (!ops->accepts(c.get())) continue;
        if (wanted && !(c->Type() && c->Type()->IsA(*wanted))) continue;
        pick = c.get();
        break;
      }
      if (!pick) return false;
    }
    return ops->set(f.ptr, pick);
  }

  bool ReadResource(const json& j, const FieldRef& f) {
    auto* ops = static_cast<const ResourceOps*>(f.ops);
    if (j.is_null()) return ops->set(f.ptr, nullptr);
    if (!j.is_string()) return false;
    std::string s = j.get<std::string>();
    if (s.empty() || s[0] != '@') return false;
    auto r = ops->load(std::string_view(s).substr(1));
    // A load that yields nothing returns before set, so the field keeps what it had.
    return r && ops->set(f.ptr, r);
  }

  const json& values_;
  const Document& doc_;
  std::string owner_;
  std::set<std::string> visited_;
  bool isComponent_ = true;
};

// A component waiting for its field values. `values` points into the caller's JSON, which must
// stay alive and unchanged until ReadFields has run.
struct PendingComponent {
  Component* component;
  const json* values;
};

// Creates objects and components from JSON. The order of use is Build for each root, then storing
// the results in the document's roots, then ReadFields once; "#" references cannot be resolved
// before the roots are in place.
class TreeBuilder {
 public:
  TreeBuilder(World& world, Document& doc) : world_(world), doc_(doc) {}

  GameObject* Build(const json& j, Transform* parent, int depth = 0) {
    // Far deeper than any real tree; a file nested past it is broken, and would exhaust the stack.
    constexpr int kMaxDepth = 128;
    if (depth > kMaxDepth) {
      Log::Error("{}: objects are nested more than {} deep; the deeper ones are left out", doc_.source,
                 kMaxDepth);
      return nullptr;
    }
    if (!j.is_object()) {
      Log::Error("{}: an object must be a JSON object", doc_.source);
      return nullptr;
    }
    GameObject* o = nullptr;
    // The template is cloned first and ApplyObject then runs on the clone, so keys beside "prefab"
    // override the template's values, while "components" and "children" add to what it already
    // has.
    if (auto p = j.find("prefab"); p != j.end()) {
      GameObject* original = p->is_string() ? Resources::LoadPrefab(p->get<std::string>()) : nullptr;
      if (!original) {
        Log::Error("{}: template {} is missing", doc_.source, p->dump());
        return nullptr;
      }
      o = CloneTree(*original, world_, parent);
    } else {
      o = world_.CreateGameObjectDeferred("GameObject", parent);  // ApplyObject names it
    }
    ApplyObject(j, o, depth);
    return o;
  }

  // A key that is absent changes nothing, which lets the same code set up a fresh object and
  // adjust a cloned template. Components are added before children, so they are queued parent
  // first.
  void ApplyObject(const json& j, GameObject* o, int depth) {
    JsonFields f(j, doc_.source + ": " + o->Name());
    if (f.Has("name")) o->SetName(f.String("name", o->Name()));
    if (f.Has("tag")) o->SetTag(f.String("tag", o->Tag()));
    if (auto v = j.find("layer"); v != j.end()) {
      int layer;
      if (ReadLayer(*v, layer))
        o->SetLayer(layer);
      else
        Log::Warning("{}: {}: unknown layer {}", doc_.source, o->Name(), v->dump());
    }
    if (f.Has("active")) o->SetActive(f.Bool("active", o->ActiveSelf()));
    Transform* t = o->transform();
    // Read into a local first, so a malformed array does not reach the transform half filled.
    Vector3 p;
    if (auto v = j.find("position"); v != j.end() && ReadFloats(*v, &p.x, 3)) t->SetLocalPosition(p);
    Quaternion q;
    if (auto v = j.find("rotation"); v != j.end() && ReadQuaternion(*v, q)) t->SetLocalRotation(q);
    Vector3 s;
    if (auto v = j.find("scale"); v != j.end() && ReadFloats(*v, &s.x, 3)) t->SetLocalScale(s);

    if (auto comps = j.find("components"); comps != j.end() && comps->is_array()) {
      for (const auto& c : *comps) AddComponent(c, o);
    }
    if (auto children = j.find("children"); children != j.end() && children->is_array()) {
      // The result is not needed, as the child is attached through t. One that cannot be built is
      // left out and its siblings go on.
      for (const auto& c : *children) Build(c, t, depth + 1);
    }
  }

  void AddComponent(const json& c, GameObject* o) {
    std::string typeName = JsonFields(c, doc_.source + ": " + o->Name()).String("type");
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A registered type may have no create function; it cannot be instantiated from JSON and is
    // treated like an unknown name.
    if (!type || !type->create) {
      Log::Error("{}: {}: unknown component type \"{}\"", doc_.source, o->Name(), typeName);
      return;
    }
    Component* comp = o->AddComponent(*type);
    if (comp) pending_.push_back({comp, &c});
  }

  // Fields are read once every object exists, so that references can be resolved.
  void ReadFields() {
    for (auto& p : pending_) {
      JsonReader reader(*p.values, doc_, p.component->Name() + "." + p.component->TypeName());
      p.component->VisitFields(reader);
      reader.WarnUnknown();
    }
  }

 private:
  World& world_;
  Document& doc_;
  std::vector<PendingComponent> pending_;
};

// ---- copying

class Collector final : public FieldVisitor {
 public:
  // References into the visited object, in visit order. They hold raw pointers, so they are good
  // only while that object lives and the lists they point into keep their size.
  std::vector<FieldRef> fields;
  void Visit(const char*, const FieldRef& f) override { fields.push_back(f); }
};

using Remap = std::vector<std::pair<const Object*, Object*>>;

// Finds the copy that stands for `o`. An object without an entry lies outside the copied tree or
// was left out of it, and is returned unchanged, so the reference keeps pointing to it.
Object* Mapped(const Remap& remap, const Object* o) {
  if (!o) return nullptr;
  // The remap is sorted by source pointer.
  auto it = std::lower_bound(remap.begin(), remap.end(), o,
                             [](const auto& e, const Object* key) { return e.first < key; });
  return it != remap.end() && it->first == o ? it->second : const_cast<Object*>(o);
}

void CopyValue(const FieldRef& from, const FieldRef& to, const Remap& remap);

void CopyStruct(void* fromPtr, void* toPtr, const StructOps* ops, const Remap& remap) {
  // The two field lists are matched by position, so visit must report the same fields in the same
  // order for both structs. The loop stops at the shorter list.
  Collector a, b;
  ops->visit(fromPtr, a);
  ops->visit(toPtr, b);
  for (size_t i = 0; i < a.fields.size() && i < b.fields.size(); ++i)
    CopyValue(a.fields[i], b.fields[i], remap);
}

// Copies one field, recursing into lists and structs so that references nested in them are
// remapped too. Kind and ops are taken from `from` and applied to both sides, which requires both
// to be of the same field type.
void CopyValue(const FieldRef& from, const FieldRef& to, const Remap& remap) {
  switch (from.kind) {
    case FieldKind::Bool:
      *static_cast<bool*>(to.ptr) = *static_cast<bool*>(from.ptr);
      break;
    case FieldKind::Int:
      *static_cast<int*>(to.ptr) = *static_cast<int*>(from.ptr);
      break;
    case FieldKind::Float:
      *static_cast<float*>(to.ptr) = *static_cast<float*>(from.ptr);
      break;
    case FieldKind::String:
      *static_cast<std::string*>(to.ptr) = *static_cast<std::string*>(from.ptr);
      break;
    case FieldKind::Vector2:
      *static_cast<Vector2*>(to.ptr) = *static_cast<Vector2*>(from.ptr);
      break;
    case FieldKind::Vector3:
      *static_cast<Vector3*>(to.ptr) = *static_cast<Vector3*>(from.ptr);
      break;
    case FieldKind::Vector4:
      *static_cast<Vector4*>(to.ptr) = *static_cast<Vector4*>(from.ptr);
      break;
    case FieldKind::Quaternion:
      *static_cast<Quaternion*>(to.ptr) = *static_cast<Quaternion*>(from.ptr);
      break;
    case FieldKind::Color:
      *static_cast<Color*>(to.ptr) = *static_cast<Color*>(from.ptr);
      break;
    case FieldKind::LayerMask:
      *static_cast<LayerMask*>(to.ptr) = *static_cast<LayerMask*>(from.ptr);
      break;
    case FieldKind::ObjectRef: {
      // A reference whose object is gone reads as null here, and Mapped passes null through, so
      // the copy's reference is empty as well.
      GameObject* target = static_cast<Ref<GameObject>*>(from.ptr)->Get();
      *static_cast<Ref<GameObject>*>(to.ptr) = static_cast<GameObject*>(Mapped(remap, target));
      break;
    }
    case FieldKind::ComponentRef: {
      auto* ops = static_cast<const ComponentRefOps*>(from.ops);
      Component* target = ops->get(from.ptr);
      ops->set(to.ptr, static_cast<Component*>(Mapped(remap, target)));
      break;
    }
    case FieldKind::Resource: {
      // Resources are not part of the object tree, so they bypass the remap and the copy refers to
      // what the original refers to.
      auto* ops = static_cast<const ResourceOps*>(from.ops);
      ops->set(to.ptr, ops->get(from.ptr));
      break;
    }
    case FieldKind::List: {
      auto* ops = static_cast<const ListOps*>(from.ops);
      size_t n = ops->size(from.ptr);
      // Resizing comes before the calls to at, because it can move the elements and leave earlier
      // pointers dangling.
      ops->resize(to.ptr, n);
      for (size_t i = 0; i < n; ++i) CopyValue(ops->at(from.ptr, i), ops->at(to.ptr, i), remap);
      break;
    }
    case FieldKind::Struct:
      CopyStruct(from.ptr, to.ptr, static_cast<const StructOps*>(from.ops), remap);
      break;
  }
}

struct ClonePair {
  Component* from;
  Component* to;
};

// Creates the copy of one object and, recursively, of its children, without copying component
// fields: a field may refer to an object further on in the tree that has no copy yet. Every
// original and its copy go into `remap`, and component pairs go into `pairs` for CloneTree to
// finish.
GameObject* CloneObject(const GameObject& src, World& world, Transform* parent, Remap& remap,
                        std::vector<ClonePair>& pairs) {
  GameObject* o = world.CreateGameObjectDeferred(src.Name(), parent);
  o->SetTag(src.Tag());
  o->SetLayer(src.Layer());
  o->SetActive(src.ActiveSelf());
  const Transform* st = src.transform();
  o->transform()->SetLocalPositionAndRotation(st->LocalPosition(), st->LocalRotation());
  o->transform()->SetLocalScale(st->LocalScale());
  remap.emplace_back(&src, o);
  // The new object already has its own transform, so that one is recorded here and skipped in the
  // loop below instead of being created a second time.
  remap.emplace_back(st, o->transform());
  for (const auto& c : src.Components()) {
    if (c.get() == st) continue;
    const TypeInfo* type = c->Type();
    if (!type || !type->create) {
      Log::Error("Instantiate: {} has a component of an unregistered type; it is left out", src.Name());
      continue;
    }
    Component* copy = o->AddComponent(type->create());
    remap.emplace_back(c.get(), copy);
    pairs.push_back({c.get(), copy});
  }
  for (Transform* child : st->Children()) {
    // An object on its way to being destroyed is not copied, nor is anything below it.
    if (child->gameObject()->IsDestroyPending()) continue;
    CloneObject(*child->gameObject(), world, o->transform(), remap, pairs);
  }
  return o;
}

}  // namespace

std::vector<GameObject*> BuildObjectTrees(World& world, const nlohmann::json& doc,
                                          const std::string& source) {
  Document d{source, {}};
  TreeBuilder builder(world, d);
  // An array with one element behaves like a single object: there is one root, and "#" paths start
  // below it. Elements that fail to build are left out of the roots.
  if (doc.is_array()) {
    for (const auto& j : doc)
      if (GameObject* o = builder.Build(j, nullptr)) d.roots.push_back(o);
  } else if (GameObject* o = builder.Build(doc, nullptr)) {
    d.roots.push_back(o);
  }
  // Has to follow the loop above, since the builder shares `d` and resolves references through its
  // roots.
  builder.ReadFields();
  return d.roots;
}

// `remap` must be sorted by source pointer, because Mapped searches it by halves; in an unsorted
// one it could miss entries and leave references on the originals. Both components must report
// their fields in the same order.
void CopyFields(Component& from, Component& to, const std::vector<std::pair<const Object*, Object*>>& remap) {
  Collector a, b;
  from.VisitFields(a);
  to.VisitFields(b);
  for (size_t i = 0; i < a.fields.size() && i < b.fields.size(); ++i)
    CopyValue(a.fields[i], b.fields[i], remap);
}

GameObject* CloneTree(const GameObject& original, World& world, Transform* parent) {
  Remap remap;
  std::vector<ClonePair> pairs;
  GameObject* root = CloneObject(original, world, parent, remap, pairs);
  // Sorting has to wait until CloneObject has added the last entry and must be done before the
  // first CopyFields.
  std::sort(remap.begin(), remap.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& p : pairs) CopyFields(*p.from, *p.to, remap);
  return root;
}

// ---- Instantiate

namespace {

// The copy named "<name>(Clone)", placed by `place` before any of its components wakes up.
template <class Place>
GameObject* InstantiateWith(const GameObject* original, Place place) {
  // Without an original or a current world the result is null and `place` does not run, so the
  // callers' lambdas can use `original` unchecked.
  World* world = World::Current();
  if (!original || !world) return nullptr;
  GameObject* copy = CloneTree(*original, *world, nullptr);
  copy->SetName(original->Name() + "(Clone)");
  place(copy->transform());
  // The name, pose and scene are settled before ActivateTree, so components that wake up there
  // already see the final values.
  world->MarkScene(copy, world->Scenes().ActiveSceneHandle());
  world->ActivateTree(copy);
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return InstantiateWith(original, [&](Transform* t) {
    // A live original: the copy starts where the original is in the world.
    if (!original->IsTemplate())
      t->SetPositionAndRotation(original->transform()->Position(), original->transform()->Rotation());
    // The copy has no parent until now, so the pose set above is its world pose, and that is what
    // worldPositionStays preserves. A template's copy still has the local pose from CloneObject.
    if (parent) t->SetParent(parent, worldPositionStays);
  });
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return InstantiateWith(original, [&](Transform* t) {
    // Parenting first makes the given pose a world pose whatever the parent is. Under an
    // unrotated, unscaled parent at (10, 0, 0), position (12, 0, 0) ends up as local (2, 0, 0); in
    // the opposite order it would be taken as local and land at (22, 0, 0).
    if (parent) t->SetParent(parent, false);
    t->SetPositionAndRotation(position, rotation);
  });
}

}  // namespace spire
