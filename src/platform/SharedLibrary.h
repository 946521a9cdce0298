#pragma once

#include <string>

namespace korvane {

// A shared library loaded for the rest of the run (never unloaded: Qt does not survive
// it). Null, with the system's reason in error, when it cannot be loaded.
void* LoadSharedLibrary(const std::string& path, std::string& error);
// Null when the library has no such symbol.
void* SharedLibrarySymbol(void* library, const char* name);

// Whether a desktop is there for a window: on Windows always, elsewhere when X11,
// Wayland or a platform chosen through QT_QPA_PLATFORM is.
bool DesktopAvailable();

}  // namespace korvane
