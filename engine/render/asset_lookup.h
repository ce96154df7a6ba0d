#pragma once
// Internal: where the render nodes find the asset files they are named by.

#include <string>

namespace engine {

/// The full path of an asset (or of a file in the writable directory) through the engine's
/// file service; empty, with a log line, when there is none or no file service is set.
std::string findAsset(const std::string& name, const char* what);

}  // namespace engine
