/*
 * Registers the two fonts by name alone, with no size promised.
 */
#include "tests/assets/expected.h"

namespace assets_test {
namespace {

NameTable fontNames() { return {{"arial.ttf"}, {"Marker Felt.ttf"}}; }

const bool registered = registerTable("fonts", &fontNames);

}  // namespace
}  // namespace assets_test
