#pragma once
// Tiny particle descriptions written by the tests themselves.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/particle_config.h"

namespace testing_support {

/// Keys and values of a description; values are written as <real> unless they
/// start with '<' (a ready element) or the key is a text key.
using Fields = std::map<std::string, std::string>;

/// One still particle at the emitter: no motion, no variance, a long life,
/// white and opaque, 4 units wide, drawn from "dot.png".
Fields stillParticle();

/// The property-list text of `fields`.
std::string plistText(const Fields& fields);

/// A description read straight from `fields` (texture not loaded).
engine::ParticleConfig configOf(const Fields& fields);

/// Base64 of bytes, as property lists carry data.
std::string base64(const std::vector<std::uint8_t>& bytes);

/// A gzip stream of bytes.
std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& bytes);

}  // namespace testing_support
