#pragma once
// Registration of the run's component types (controller, tower pieces, hazards).

void RegisterRunTypes();
