/*
 * Names, locates, checks and loads saved nail pictures, and builds the panels' scroll views.
 * savedNailPath supplies the path that showSavedNail loads. Since pictures are cached,
 * forgetCachedPictures has to run between two loads of a name that is saved again in between.
 */
#include "game/nailart/nail_parts.h"

#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/ui/scroll_view.h"
#include "game/shell/ScreenLayer.h"
#include "game/shell/game_services.h"
#include "game/shell/screen_parts.h"

std::string savedNailName(bool shared, int finger) {
  return shared ? std::string("Nail_Shape_Img.png")
                : parts::numberedName("Nail_Shape_Img_%d.png", finger);
}

std::string savedNailPath(bool shared, int finger) {
  const std::string& dir = gameFiles().writableDirectory();
  return dir.empty() ? std::string() : dir + savedNailName(shared, finger);
}

bool showSavedNail(engine::Sprite& sprite, const std::string& path, engine::Size size) {
  // Emptied first, so the early returns below cannot leave the previous nail showing.
  sprite.setPicture(nullptr);
  if (path.empty() || !gameFiles().exists(path)) return false;
  sprite.setPictureFile(path);  // a broken file logs itself and leaves no picture
  const engine::Size shown = sprite.contentSize();
  // A zero size is how a failed load shows here; it returns before the size message, so one
  // failure gives one log line.
  if (shown.width == 0 && shown.height == 0) return false;
  if (shown.width == size.width && shown.height == size.height) return true;
  engine::logf("nail picture %s is %.0f x %.0f, not %.0f x %.0f; the nail stays bare", path.c_str(),
               shown.width, shown.height, size.width, size.height);
  sprite.setPicture(nullptr);
  return false;
}

void forgetCachedPictures(ScreenLayer& screen) {
  engine::TextureCache& cache = engine::sharedTextureCache();
  cache.dropAll();
  cache.dropUnused();
  // Comes last, since the drops above would throw out what it loads.
  screen.recacheKept();
}

engine::ScrollView* addPanelScroll(engine::Node& parent, engine::Size view, engine::Vec2 at) {
  engine::ScrollView* scroll = parent.addChild(engine::ScrollView::create(view));
  scroll->setScrollBarEnabled(false);
  scroll->setBounceEnabled(true);
  scroll->setPosition(at);
  return scroll;
}
