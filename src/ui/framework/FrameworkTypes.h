#pragma once
// Registration of the framework's own components (message dialog, message box, toast).

void RegisterFrameworkTypes();
