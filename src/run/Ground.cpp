/*
 * Registers the ground component by name; its collision handler does nothing.
 */
#include "run/Ground.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"

using namespace spire;

void Ground::OnCollisionEnter(const Collision&) {}

void Ground::Register() { TypeRegistry::Register<Ground, Component>("Ground"); }
