#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable shellNames() {
  return {
      {"CloseNormal.png", 40, 40},  // the tools' hit probe: a fingertip
  };
}

const bool registered = registerTable("shell", &shellNames);

}  // namespace
}  // namespace assets_test
