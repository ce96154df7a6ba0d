#include "engine/render/asset_lookup.h"

#include "engine/core/engine.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {

std::string findAsset(const std::string& name, const char* what) {
  const Files* files = Engine::current().services().files;
  std::string path = files ? files->resolve(name) : std::string();
  if (path.empty()) logf("%s: no file %s", what, name.c_str());
  return path;
}

}  // namespace engine
