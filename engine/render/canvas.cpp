#include "engine/render/canvas.h"

#include "engine/core/engine.h"
#include "engine/render/clip_mask.h"
#include "engine/render/compositor.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// The stored pixels drawing `node` onto `target` may change. A brush stamp is a lone
// sprite, drawn hundreds of times a stroke: its box is its quad's. Any other tree is
// written down first, for the boxes it draws in.
PixelRect reachOf(const Node& node, const Target& target) {
  const auto* sprite = dynamic_cast<const Sprite*>(&node);
  if (sprite && node.children().empty()) {
    if (!sprite->picture()) return {};
    const Bitmap& pixels = sprite->picture()->bitmap();
    const Rect quad{0, 0, static_cast<float>(pixels.width()), static_cast<float>(pixels.height())};
    return storedBox(node.nodeToParent().applyToRect(quad), target);
  }
  thread_local DrawList reached;  // keeps its storage
  reached.clear();
  Painter({target.pixels, target.rows, nullptr, &reached}).paintTree(node);
  return reached.extents();
}

}  // namespace

std::unique_ptr<Canvas> Canvas::create(int width, int height) {
  return std::make_unique<Canvas>(width, height);
}

Canvas::Canvas(int width, int height) : picture_(std::make_shared<Picture>()) {
  picture_->bitmap() = Bitmap(width, height);
  picture_->stamp = newPictureStamp();
  setAnchor({0.5f, 0.5f});
  setContentSize({static_cast<float>(picture_->bitmap().width()),
                  static_cast<float>(picture_->bitmap().height())});
}

void Canvas::begin() {
  if (!drawing_) {
    stampAtBegin_ = picture_->stamp;
    drawn_ = {};
  }
  drawing_ = true;
}

void Canvas::beginWithClear(Color4 colour) {
  clear(colour);
  begin();
}

void Canvas::drawNode(const Node& node) { paintNode(node, nullptr); }

void Canvas::drawNodeWithin(const Node& node, const Rect& box) {
  const Target whole{picture_->bitmap().mutView(), RowOrder::BottomFirst, nullptr};
  const ClipMask within = ClipMask::fromRects({storedBox(box, whole)});
  paintNode(node, &within);
}

void Canvas::paintNode(const Node& node, const ClipMask* clip) {
  if (!drawing_) {
    logf("canvas: drawing outside begin and end is ignored");
    return;
  }
  const Target target{picture_->bitmap().mutView(), RowOrder::BottomFirst, clip};
  const PixelRect reach = reachOf(node, target);
  Painter(target).paintTree(node);
  noteChange(clip ? intersect(reach, clip->extents()) : reach);
}

void Canvas::end() {
  if (drawing_ && !drawn_.empty()) picture_->changes.add(stampAtBegin_, picture_->stamp, drawn_);
  drawing_ = false;
}

void Canvas::clear(Color4 colour) {
  picture_->bitmap().mutView().fill(premultiply(colour.r, colour.g, colour.b, colour.a));
  noteChange({0, 0, picture_->bitmap().width(), picture_->bitmap().height()});
}

void Canvas::noteChange(const PixelRect& box) {
  if (box.empty()) return;
  const std::uint64_t before = picture_->stamp;
  picture_->stamp = newPictureStamp();
  markSceneChanged();  // sprites elsewhere may show this picture
  if (drawing_) {
    drawn_ = unite(drawn_, box);
  } else {
    picture_->changes.add(before, picture_->stamp, box);
  }
}

std::unique_ptr<Sprite> Canvas::makeSprite() const { return Sprite::createWithPicture(picture_); }

std::string Canvas::saveToFile(const std::string& name) const {
  // The name becomes a path: only a plain file name may reach the directory.
  if (!isSafeRelativeName(name) || name.find('/') != std::string::npos) {
    logf("canvas: refusing to save under the name %s", name.c_str());
    return {};
  }
  const Files* files = Engine::current().services().files;
  if (!files || files->writableDirectory().empty()) {
    logf("canvas: no writable directory to save %s", name.c_str());
    return {};
  }
  const std::string path = files->writableDirectory() + name;
  if (!savePng(path, picture_->bitmap().view(), RowOrder::BottomFirst)) return {};
  // The game shows what it saved next (a nail on its finger): held, it is not decoded.
  sharedTextureCache().holdWritten(path, asReadBack(picture_->bitmap().view(), RowOrder::BottomFirst));
  return path;
}

std::vector<std::uint8_t> Canvas::encodePng() const {
  return engine::encodePng(picture_->bitmap().view(), RowOrder::BottomFirst);
}

void Canvas::draw(Painter& painter) const {
  if (picture_->bitmap().empty()) return;
  DrawOptions options;
  options.flipY = true;  // stored bottom row first
  options.opacity = painter.opacity();
  options.tint = tint();
  options.filter = picture_->filter;
  options.stamp = picture_->stamp;
  options.changes = &picture_->changes;
  painter.drawPicture(picture_->bitmap().view(), options);
}

}  // namespace engine
