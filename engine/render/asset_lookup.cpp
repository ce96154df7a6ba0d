/*
 * Resolves an asset name to a path through the current engine's file service, logging why when
 * that gives nothing.
 */
#include "engine/render/asset_lookup.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {

std::string findAsset(const std::string& name, const char* what) {
  const Files* files = Engine::current().services().files;
  std::string path = files ? files->resolve(name) : std::string();
  if (!path.empty()) return path;
  const char* why = files ? files->whyUnresolved(name) : "no file";
  // Comparing through string_view matches the text; == on two char pointers would compare
  // addresses and could miss an equal reason.
  if (std::string_view(why) == "no file") logf("%s: no file %s", what, name.c_str());
  else if (std::string_view(why) != "a refused name")  // the file service said so already
    logf("%s: cannot use %s: %s", what, name.c_str(), why);
  return path;
}

}  // namespace engine
