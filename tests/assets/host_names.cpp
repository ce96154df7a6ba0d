#include "tests/assets/expected.h"

namespace assets_test {
namespace {

// The hosts' own: the window's and the desktop menus' icon, installed as is.
NameTable hostNames() { return {{"salon_icon.png", 256, 256}}; }

const bool registered = registerTable("host", &hostNames);

}  // namespace
}  // namespace assets_test
