#pragma once
// Registers the component types of the climbing folder.
void RegisterClimbingTypes();
