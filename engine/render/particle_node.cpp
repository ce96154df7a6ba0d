/*
 * Connects a particle simulation to the node tree. create() loads the description and its texture
 * and builds a ParticleSystem; once the node has entered, advance() runs each frame, hands the
 * system the emitter's position and marks the scene changed while there is something to redraw.
 * Particles are stored in the space the position type selects, and keptToNode() brings them back
 * to the node's space for draw() and particleBounds(). If loading fails, system_ stays null, and
 * the methods that use it test for that first.
 */
#include "engine/render/particle_node.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/asset_lookup.h"
#include "engine/render/painter.h"
#include "engine/render/particle_system.h"
#include "engine/render/quad_batch.h"
#include "engine/render/texture_cache.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {
namespace {

std::uint64_t particleSeed = 0;
// The stream number for the next node, so that nodes sharing one seed still get different
// generators.
std::uint64_t nodesMade = 0;

bool isAsset(const std::string& name) {
  const Files* files = Engine::current().services().files;
  return files && isSafeRelativeName(name) && !files->assetPath(name).empty();
}

// A description names its texture beside itself, so a description in a
// sub-folder looks there first, then in the asset folders' tops; a file
// that has none may carry the picture inside itself.
PictureRef loadTexture(const ParticleConfig& config, const PlistValue& root,
                       const std::string& file) {
  // For "fx/fire.plist" naming "spark.png", the candidates are "fx/spark.png" and then
  // "spark.png".
  const std::string folder = std::filesystem::path(file).parent_path().string();
  std::vector<std::string> names;
  if (!config.textureFile.empty()) {
    if (!folder.empty()) names.push_back(folder + "/" + config.textureFile);
    names.push_back(config.textureFile);
  }
  // Remembers that a candidate existed but held no pixels, so the log can say "broken" instead of
  // "missing".
  bool found = false;
  for (const std::string& name : names) {
    if (!isAsset(name)) continue;
    found = true;
    PictureRef picture = sharedTextureCache().load(name);
    if (!picture->bitmap().empty()) return picture;
  }
  const std::string embedded = root.textAt("textureImageData");
  if (!embedded.empty()) return decodeEmbeddedPicture(embedded, file);
  logf("particles: %s: texture \"%s\" is %s", file.c_str(), config.textureFile.c_str(),
       found ? "broken" : "missing");
  return nullptr;
}

// Gives null on any failure. A system that is returned has a texture, which create() and draw()
// rely on when they use config.texture without a test.
std::unique_ptr<ParticleSystem> loadSystem(const std::string& file, std::uint64_t stream) {
  const std::string path = findAsset(file, "particle description");
  if (path.empty()) return nullptr;
  const PlistValue root = loadPlist(path);
  if (root.isEmpty()) return nullptr;  // loadPlist has logged why
  ParticleConfig config;
  if (!readParticleConfig(root, file, config)) return nullptr;
  config.texture = loadTexture(config, root, file);
  if (!config.texture) return nullptr;
  return std::make_unique<ParticleSystem>(std::move(config), particleSeed, stream);
}

}  // namespace

void seedParticles(std::uint64_t seed) {
  particleSeed = seed;
  nodesMade = 0;
}

// Defined here because the header only declares ParticleSystem and QuadPicture, and their
// unique_ptr members need the full types to be destroyed.
ParticleNode::ParticleNode() = default;
ParticleNode::~ParticleNode() = default;

std::unique_ptr<ParticleNode> ParticleNode::create(const std::string& plistFile) {
  std::unique_ptr<ParticleNode> node(new ParticleNode());
  node->file_ = plistFile;
  // The count goes up even when loading fails, so a missing file does not shift the random numbers
  // of nodes made later.
  node->system_ = loadSystem(plistFile, nodesMade++);
  if (node->system_) {
    const ParticleConfig& config = node->system_->config();
    node->setPosition(config.sourcePosition);
    node->positionType_ = static_cast<ParticlePositionType>(config.positionType);
    node->measured_ = std::make_unique<QuadPicture>(measureQuadPicture(config.texture->bitmap().view()));
  }
  return node;
}

void ParticleNode::stop() {
  if (system_) system_->stop();
}

void ParticleNode::reset() {
  if (!system_) return;
  // Has to come before the system's reset, which empties the list; with no particles on show there
  // is nothing to redraw.
  if (!system_->particles().empty()) markSceneChanged();
  system_->reset();
}

bool ParticleNode::isActive() const { return system_ && system_->isActive(); }

int ParticleNode::particleCount() const {
  return system_ ? static_cast<int>(system_->particles().size()) : 0;
}

// One step of the effect. The emitter is the node's origin, expressed in the space where particles
// are kept: world for Free, parent for Relative, and (0, 0) for Grouped.
void ParticleNode::advance(float dt) {
  if (!system_) return;
  Vec2 emitter;
  switch (positionType_) {
    case ParticlePositionType::Free: emitter = convertToWorldSpace({}); break;
    case ParticlePositionType::Relative: emitter = nodeToParent().apply({}); break;
    case ParticlePositionType::Grouped: break;
  }
  // Taken before the update so that the frame in which the last particle dies is still redrawn;
  // otherwise its image would stay.
  const bool hadParticles = !system_->particles().empty();
  system_->update(dt, emitter);
  if (hadParticles || !system_->particles().empty()) markSceneChanged();
  // Kept as the last statement, so no member is touched after the node has left its parent.
  if (autoRemove_ && !system_->isActive() && system_->particles().empty()) removeFromParent();
}

void ParticleNode::onEnter() {
  Node::onEnter();
  scheduleEveryFrame("particles", [this](float dt) { advance(dt); });
}

void ParticleNode::onExit() { Node::onExit(); }

// The inverse of the map advance() uses for the emitter. With Relative, a particle born while the
// node stood at (10, 0) maps to (-20, 0) once the node is at (30, 0), and so still shows at (10,
// 0) in the parent.
Affine ParticleNode::keptToNode() const {
  switch (positionType_) {
    case ParticlePositionType::Free: return worldToNode();
    case ParticlePositionType::Relative: return nodeToParent().inverted();
    case ParticlePositionType::Grouped: break;
  }
  return Affine::identity();
}

Rect ParticleNode::particleBounds() const {
  if (!system_) return {};
  const Affine toNode = keptToNode();
  Rect box;
  for (const Particle& p : system_->particles()) {
    if (p.size <= 0) continue;
    const Vec2 at = toNode.apply(p.origin + p.offset);
    // Rounded up from 0.70711, so the box holds the square at any spin: size 10 reaches 7.072 from
    // its centre. A picture that is not square fits too, as draw() scales its longer side to the
    // size.
    const float reach = p.size * 0.7072f;  // half the diagonal of a turned square
    box = box.unionWith({at.x - reach, at.y - reach, 2 * reach, 2 * reach});
  }
  return box;
}

void ParticleNode::draw(Painter& painter) const {
  if (!system_ || system_->particles().empty()) return;
  const ParticleConfig& config = system_->config();
  const BitmapView picture = config.texture->bitmap().view();
  if (picture.empty()) return;
  // Applied to positions alone. Size and spin are taken in the node's own space, so scaling or
  // turning the node changes how live particles look even when they are kept in the world.
  const Affine toNode = keptToNode();
  const float texels = static_cast<float>(std::max(picture.width(), picture.height()));
  const Affine centre =
      Affine::translation(-picture.width() / 2.0f, -picture.height() / 2.0f);
  QuadBatch batch(painter.target(), picture, config.blend, config.texture->filter, measured_.get());
  for (const Particle& p : system_->particles()) {
    // An alpha that rounds to 0 is skipped below. The casts to a byte rely on the system keeping
    // colour channels within 0-1.
    const auto alpha = static_cast<std::uint8_t>(std::lround(p.colour.a * 255));
    if (p.size <= 0 || alpha == 0) continue;
    const Vec2 at = toNode.apply(p.origin + p.offset);
    const float k = p.size / texels;
    // Read from right to left: the picture's middle moves to the origin, is scaled, turned, then
    // put in place. With size 32, a 64 by 16 picture gets k = 0.5 and is drawn 32 by 8.
    const Affine place = Affine::translation(at.x, at.y) * Affine::rotation(p.spin) *
                         Affine::scaling(k, k) * centre;
    const Color3 tint{static_cast<std::uint8_t>(std::lround(p.colour.r * 255)),
                      static_cast<std::uint8_t>(std::lround(p.colour.g * 255)),
                      static_cast<std::uint8_t>(std::lround(p.colour.b * 255))};
    batch.draw(painter.transform() * place,
               static_cast<std::uint8_t>(mulDiv255(alpha, painter.opacity())), tint);
  }
}

}  // namespace engine
