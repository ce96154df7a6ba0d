// Rubbing polish on and saving the nail. The canvas over the polish holds
// the nail's look; a stroke erases it stamp by stamp, one stamp per unit of
// distance inside one begin / end, so the polish shows where the finger went
// in the same frame. A save draws the nail area of the screen, cuts it out by
// the nail shape's own transparency and writes it as an upright PNG.

#include <algorithm>
#include <cmath>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite.h"
#include "engine/services/log.h"
#include "game/nailart/Nail_finger.h"
#include "game/nailart/nail_parts.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/screen_parts.h"
#include "game/shell/sound_cues.h"

using namespace engine;

namespace {

constexpr float kWideBrush = 1.5f;
constexpr float kPopAfter = 0.1f;

// `kept`, made window-sized if it is not yet, cleared and begun.
Canvas& beginWindowCanvas(std::unique_ptr<Canvas>& kept) {
  if (!kept) {
    kept = Canvas::create(static_cast<int>(SceneManager::kWindowSize.width),
                          static_cast<int>(SceneManager::kWindowSize.height));
  }
  kept->beginWithClear({0, 0, 0, 0});
  return *kept;
}

// The part of the screen the nail's cut reads (the nail's box where it stands, and a
// margin for the bilinear samples at its edges): the rest of the shot is never seen.
Rect underNail(const Sprite& nail) {
  constexpr float kMargin = 2;
  const Size size = nail.contentSize();
  return {nail.position().x - size.width / 2 - kMargin, nail.position().y - size.height / 2 - kMargin,
          size.width + 2 * kMargin, size.height + 2 * kMargin};
}

}  // namespace

std::vector<Vec2> Nail_finger::strokeStamps(Vec2 from, Vec2 to) {
  std::vector<Vec2> stamps;
  const Vec2 along = to - from;
  const float distance = std::hypot(along.x, along.y);
  if (!(distance > 1)) return stamps;
  const int count = static_cast<int>(std::floor(distance));
  stamps.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    stamps.push_back(from + along * (static_cast<float>(i) / distance));
  return stamps;
}

void Nail_finger::Smooth_Move(Vec2 from, Vec2 to) {
  const std::vector<Vec2> stamps = strokeStamps(from, to);
  if (stamps.empty() || !brush_) return;
  Vec2 offset{0.2f * IPHONEHEIGHT, 0};
  if (ISIPHONE && scaleY() != 1.0f) offset.y = 0.7f * IPHONEHEIGHT;

  Sprite* const stamp = brush_.get();
  stamp->setScale(Tool_Category == 1 ? kWideBrush : 1.0f);
  stamp->setTint(Polish_Color[currentColour()]);
  stamp->setBlendFunc(Brush_Blend);
  Paint_Canvas->begin();
  for (Vec2 at : stamps) {
    stamp->setPosition(at + offset);
    Paint_Canvas->drawNode(*stamp);
  }
  Paint_Canvas->end();
}

int Nail_finger::currentColour() const {
  const int colour = Tool_Item[Tool_Category == 2 ? 2 : 1];
  return std::clamp(colour, 1, kColours);
}

void Nail_finger::Visit_Sprite() {
  const int finger = Selected_Finger;
  showSavedNail(*Saved_Nail, savedNailPath(Apply_All[finger], finger), Nail_Sprite->contentSize());
  const int colour = currentColour();
  Polish_Fill->setPictureFile(colour % 2 == 1 ? "Nail_Glitter_Color.png" : "Nail_Simple_Color.png");
  Polish_Fill->setTint(Polish_Color[colour]);
  Brush_Blend = {BlendFactor::Zero, BlendFactor::OneMinusSourceAlpha};

  stopViewScale();
  Polish_Fill->setVisible(true);
  Paint_Canvas->begin();
  Paint_Canvas->drawNode(*Nail_Sprite);
  Paint_Canvas->drawNode(*Saved_Nail);
  Paint_Canvas->end();
  restoreViewScale();

  forgetCachedPictures(*this);
  Apply_All[finger] = Apply_All[0] = false;
}

void Nail_finger::stopViewScale() {
  unschedule("View_Scale");
  setScale(1.0f);
}

void Nail_finger::restoreViewScale() {
  setScaleX(IPHONESCALE);
  GameApp::GetBannerHeight(this);
  scheduleEveryFrame("View_Scale", [this](float) { View_Scale(); });
}

void Nail_finger::Nail_Picture() {
  forgetCachedPictures(*this);
  // The picture holds the polish alone: decorations come from the design globals, and a
  // celebration burst must not be baked into the nail.
  Node* const hidden[] = {Sticker, Nail_Outline, Full_Pattern, Half_Pattern, hand_.get()};
  for (Node* node : hidden) node->setVisible(false);
  stopViewScale();
  Canvas& screen = beginWindowCanvas(shotCanvas_);
  screen.drawNodeWithin(Saved_Nail->tag() == -1 ? *Saved_Nail : static_cast<Node&>(*this),
                        underNail(*Nail_Sprite));
  screen.end();
  restoreViewScale();
  for (Node* node : hidden) node->setVisible(true);
  Saved_Nail->setVisible(true);

  auto shot = screen.makeSprite();
  shot->setFlipY(true);
  shot->setPosition(Nail_Center);
  auto cut = maskedSpriteWithSprite(*shot, *Nail_Sprite, 0, 0);
  cut->setPosition(SceneManager::kWindowSize.width / 2, SceneManager::kWindowSize.height / 2);

  const Size size = Nail_Sprite->contentSize();
  auto nail = Canvas::create(static_cast<int>(size.width), static_cast<int>(size.height));
  nail->begin();
  nail->drawNode(*cut);
  nail->end();
  const std::string path = nail->saveToFile(savedNailName(Apply_All[0], Selected_Finger));
  if (!path.empty()) logf("File path ::  %s", path.c_str());
}

std::unique_ptr<Sprite> Nail_finger::maskedSpriteWithSprite(Sprite& texture, Sprite& mask, float dx,
                                                            float dy) {
  const Vec2 texturePlace = texture.position();
  const Vec2 maskPlace = mask.position();
  const BlendFunc maskBlend = mask.blendFunc();
  const BlendFunc textureBlend = texture.blendFunc();
  const Size t = texture.contentSize();
  const Size m = mask.contentSize();
  const Filter maskFilter = mask.picture() ? mask.picture()->filter : Filter::Bilinear;
  texture.setPosition(t.width / 2 - maskPlace.x + m.width / 2 - dx,
                      t.height / 2 - maskPlace.y + m.height / 2 + dy);
  mask.setPosition(m.width / 2, m.height / 2);

  mask.setBlendFunc({BlendFactor::One, BlendFactor::Zero});
  mask.setPictureFilter(Filter::Nearest);
  texture.setBlendFunc({BlendFactor::DestinationAlpha, BlendFactor::Zero});
  Canvas& canvas = beginWindowCanvas(cutCanvas_);
  canvas.drawNode(mask);
  // Outside the mask the canvas is clear, and the texture's blend keeps it so.
  canvas.drawNodeWithin(texture, {0, 0, m.width, m.height});
  canvas.end();

  // The mask is also the nail on screen: it goes back to how it was drawn there.
  mask.setBlendFunc(maskBlend);
  mask.setPictureFilter(maskFilter);
  texture.setBlendFunc(textureBlend);
  texture.setPosition(texturePlace);
  mask.setPosition(maskPlace);

  auto result = canvas.makeSprite();
  result->setFlipY(true);
  result->setPosition(maskPlace);
  return result;
}

void Nail_finger::View_PopScene() {
  if (isClosing()) return;
  playEffectOnce("button_press.mp3");
  Sticker_Drag = Can_Paint = false;
  Touch_Disable();
  Nail_Picture();
  Action* closing = runAction(chain(delay(kPopAfter), call([] {
                                      SceneManager& scenes = Engine::current().scenes();
                                      if (scenes.depth() > 1) scenes.popScene();
                                    })));
  closing->setTag(kClosingTag);
}
