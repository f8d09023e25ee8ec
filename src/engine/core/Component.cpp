/*
 * Forwards component calls to the owning object and its world, and looks up the registered type on
 * demand. A component without an object answers with null, false or an empty name, and starts no
 * sequences or delayed calls. Those are handed to the world's sequence runner with this component
 * as owner, which is how StopAllSequences and CancelInvokes pick them out.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace spire {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
World* Component::GetWorld() const { return gameObject_ ? gameObject_->GetWorld() : nullptr; }

const std::string& Component::Name() const {
  // Static, so that the returned reference stays valid.
  static const std::string kNone;
  return gameObject_ ? gameObject_->Name() : kNone;
}

const TypeInfo* Component::LookUpType() const {
  // Looked up once; again only while the type is unknown and new types were registered since.
  if (typeGeneration_ != TypeRegistry::Generation()) {
    // Stored even when the look-up finds nothing, so an unregistered type is not searched for on
    // every call.
    typeGeneration_ = TypeRegistry::Generation();
    type_ = TypeRegistry::Of(typeid(*this));
  }
  return type_;
}

const std::string& Component::TypeName() const {
  static const std::string kUnknown = "Component";
  const TypeInfo* t = Type();
  return t ? t->name : kUnknown;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object only the flag changes.
  if (gameObject_) gameObject_->GetWorld()->OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

bool Component::CompareTag(const std::string& tag) const {
  return gameObject_ && gameObject_->CompareTag(tag);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
    Log::Warning("{} on {}: a sequence cannot start while the object is inactive", TypeName(), Name());
    return {};
  }
  return GetWorld()->Sequences().Start(std::move(sequence), this);
}

void Component::StopAllSequences() {
  if (gameObject_) GetWorld()->Sequences().StopOwnedBy(this);
}

void Component::InvokeLater(float seconds, std::function<void()> fn, bool realtime) {
  // Unlike StartSequence, this does not require the object to be active.
  if (gameObject_) GetWorld()->Sequences().Delay(seconds, realtime, std::move(fn), this);
}

void Component::CancelInvokes() {
  if (gameObject_) GetWorld()->Sequences().CancelDelayedCalls(this);
}

// The visitor gets the flag directly, not through SetEnabled, so the world is not notified here.
void Component::VisitFields(FieldVisitor& visitor) { visitor.Field("enabled", enabled_); }

}  // namespace spire
