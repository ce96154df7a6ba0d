/*
 * Builds the fish spa's scene and sets the starting state that the flow and the tools later read
 * from tags and opacities. The constructor makes the hint hands and control panel, then the
 * client, then the tool panel and tools. Among sprites with the same z, the order of creation is
 * the order of drawing, so the order of the build calls matters as much as their content. The
 * blink and the falling drops then run by themselves, while the face changes through
 * Char_Animation.
 */
#include "game/fishspa/View_2_FishSpa.h"

#include "engine/core/actions.h"
#include "engine/render/particle_node.h"
#include "engine/render/sprite.h"
#include "engine/services/random.h"
#include "game/fishspa/fishspa_layout.h"
#include "game/shell/GameApp.h"
#include "game/shell/Globals.h"
#include "game/shell/Hand_Indication.h"
#include "game/shell/NA_Setting_Panal.h"
#include "game/shell/Quorvix.h"
#include "game/shell/game_services.h"
#include "game/shell/scene_with.h"
#include "game/shell/screen_parts.h"

using namespace engine;
using parts::addSprite;
using parts::numberedName;
using namespace fishspa_layout;

namespace {

// The kit's panel counts its places from 1.
constexpr std::array<Vec2, kThumbPos.size() + 1> kThumbPlaces{
    {{}, kThumbPos[0], kThumbPos[1], kThumbPos[2], kThumbPos[3], kThumbPos[4], kThumbPos[5]}};
// The injection and the two tools after it come once the cream is done.
constexpr PanelGroup kGroups[] = {{1, 3, 0.5f}, {4, 6, 2.2f}};
// The last step has to agree with kGroups, which ends at place 6, and with kThumbPlaces, which
// holds six places after its empty entry.
constexpr ToolPanel kPanel{.thumbPicture = "V2_PanalThumb_%d.png",
                           .toolPicture = "V2_FV_UseTool_%d.png",
                           .thumbPlaces = kThumbPlaces,
                           .groups = kGroups,
                           .lastStep = View_2_FishSpa::kTools,
                           .doneMark = kDoneMark,
                           .barFullAsItLeaves = true,
                           .liftKeepsTool = true,
                           .liftHold = 0.5f};

// The cream overlay is added at 20, so it covers the hint hands and stays under the control panel
// at 50.
constexpr int kHintZ = 10;
constexpr int kPanelZ = 50;
constexpr int kSpotZ = 1;

// The bowl and the fish wait this far below their working places.
constexpr float kBelow = 1000;

constexpr float kDropFall = 50;
constexpr float kEyesOpen = 2.0f;
constexpr float kEyesShut = 0.15f;
constexpr float kRelievedFor = 5.0f;

constexpr Vec2 kSmokeBottleAt{70, 56};
constexpr Vec2 kSmokeUpAt{39, 140};

constexpr float kBackKeyAfter = 2.0f;

// The effect waits silent until something restarts it, as toolPicked does with Wand_Particle. The
// parent owns it; the returned pointer is just for reaching it.
ParticleNode* addStoppedEffect(Node& parent, const std::string& file, Vec2 position, int z) {
  ParticleNode* effect = parent.addChild(ParticleNode::create(file), z);
  effect->setPosition(position);
  effect->stop();
  return effect;
}

}  // namespace

std::unique_ptr<Scene> View_2_FishSpa::createScene() {
  return sceneWith(std::make_unique<View_2_FishSpa>());
}

View_2_FishSpa::View_2_FishSpa() : ToolFlow(kPanel) {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  Quorvix::hideIconAd();

  // Entry 0 stays empty, so hint(n) can use the same numbers as the cracks, fingers and hands it
  // points at.
  for (int n = 1; n <= kHintHands; ++n)
    hints_[n].publish(hnd_View_2_FishSpa[n], addChild(Hand_Indication::create(), kHintZ));
  controlPanel_.publish(stn_View_2_FishSpa, NA_Setting_Panal::attachTo(*this, kPanelZ));

  BG = addSprite(*this, "V2_BG.png", kScreenCentre);
  Character_Create();
  // The panel holds input until its first hint pulses, at 1.5 s: a pick before that would
  // have its thumbnail's return cancelled by the hint and lose the tool for good.
  MainPanalCreate();
  buildTools();
  setScaleX(IPHONESCALE);

  scheduleOnce("KeyBackON", kBackKeyAfter, [this](float) { KeyBackON(); });
  listenForToolTouches();
  GameApp::watchBanner(this);
  setTag(kTag);
}

// The progress bar, the dragged tool with its effects, and the hidden probe.
void View_2_FishSpa::buildTools() {
  addProgressBar();
  // Comes before the two smoke effects, which are children of Tool_Sprite and so move with the
  // dragged tool.
  addToolSprite();
  Wand_Particle = addStoppedEffect(*this, "wandFollowerPurple.plist", kParked, 0);
  Smoke_Bottle = addStoppedEffect(*Tool_Sprite, "Smoke_Bottle.plist", kSmokeBottleAt, -1);
  Smoke_Up = addStoppedEffect(*Tool_Sprite, "Smoke_UP.plist", kSmokeUpAt, 0);
  addProbe();
}

void View_2_FishSpa::Character_Create() {
  // Has to run first: the builders below read these tables, which hold zeros until then.
  Drop_Position();
  buildFace();
  // Made before the hands, while Bowl_Up is made after the fish, so hands and fish show between
  // the back of the bowl and its front.
  Bowl_Back = addSprite(*this, "V2_Bowl_Back_Big.png", {kBowl.x, kBowl.y - kBelow});
  buildHands();
  buildDrops();
  Fish_Bowl_create();
  EyeBlink();
  // The client starts relieved and turns sad after five seconds, unless another call changes her
  // face first.
  Char_Animation(2);
}

void View_2_FishSpa::buildFace() {
  White_Part = addSprite(*this, "CM_white_part.png", kClient);
  // The eyeballs lie over the whites and under the character picture; Eye_Close comes later, so it
  // covers them all when shown.
  Eye_Right = addSprite(*this, "CM_eye_ball_right.png", kEyeRight);
  Eye_Left = addSprite(*this, "CM_eye_ball_left.png", kEyeLeft);
  Character = addSprite(*this, "CM_character.png", kClient);
  Eyebrow = addSprite(*this, "CM_eyebro_sad.png", kClient);
  Lips = addSprite(*this, "CM_sad_lips.png", kClient);
  Eye_Close = addSprite(*this, "CM_eye_close.png", kClient);
  Table_Shadow = addSprite(*this, "CM_tableShadow.png", kScreenCentre);
}

// Drawn in this order, so each trouble lies over the ones before it.
void View_2_FishSpa::buildHands() {
  for (int h = 1; h <= kHands; ++h) {
    Hand[h] = addSprite(*this, numberedName("V2_Char_hand_%d.png", h), Hand_Pos[h]);
    Hand[h]->setTag(0);
  }
  for (int f = 1; f <= kFingers; ++f) {
    Swelling[f] = addSprite(*this, numberedName("V2_swealing_finger_%d.png", f), Swelling_Pos[f]);
    Swelling[f]->setTag(0);
  }
  for (int h = 1; h <= kHands; ++h) {
    Dry_Skin[h] = addSprite(*this, numberedName("V2_Char_DrySkin_%d.png", h), Hand_Pos[h]);
    Injury[h] = addSprite(*this, numberedName("V2_Char_Injury_%d.png", h), Hand_Pos[h]);
    // At z 1 the spots stay above the cracks and red marks, which are added after them.
    Yellow_Hint[h] = addChild(std::make_unique<Sprite>(), kSpotZ);
    // Hidden but still at opacity 255, which means not yet injected: pickHints shows just the
    // spots that have it.
    Yellow_Hint[h]->setVisible(false);
    Yellow_Hint[h]->setTag(0);
  }
  for (int h = 1; h <= kHands; ++h) {
    Yellow_Hint[h]->setPictureFile("V2_Yellowhint.png");
    Yellow_Hint[h]->setPosition(kInjectionSpot[h - 1]);
  }
  // One loop serves both because kCracks and kRedMarks are both 6; if either changes, the red
  // marks need a loop of their own.
  for (int c = 1; c <= kCracks; ++c) {
    Crack[c] = addSprite(*this, numberedName("V2_Char_hand_cracks_%d.png", c), Crack_Pos[c]);
    Crack[c]->setTag(0);
    Red_Injury[c] = addSprite(*this, "V2_Char_red_injury.png", Red_Injury_Pos[c]);
    Red_Injury[c]->setTag(0);
  }
}

// Each drop falls 50 and jumps back at its own pace, from the start; it shows only once the
// hands come out of the bowl wet.
void View_2_FishSpa::buildDrops() {
  auto addDrop = [this](Vec2 at) {
    Sprite* drop = addSprite(*this, "V1_water_drop.png", at);
    drop->setTag(0);
    // Opacity keeps the drop unseen here, because the loop below switches visibility on and off
    // and would show it again.
    drop->setOpacity(0);
    // Scales the random number to between 0.5 and 1 s: 0 gives 0.5, the middle of the range 0.75
    // and 4294967295 gives 1.
    const float seconds =
        0.5f + 0.5f * static_cast<float>(gameRandomBits().next() / 4294967295.0);
    // The jump back is made while hidden, so no drop is seen rising. It undoes the fall exactly,
    // or the drops would drift further with each round.
    drop->runAction(forever(
        chain(moveBy(seconds, {0, -kDropFall}), hide(), moveBy(0, {0, kDropFall}), show())));
    return drop;
  };
  for (int d = 1; d <= kDrops; ++d) {
    Drop_A[d] = addDrop(Drop_A_Pos[d]);
    Drop_B[d] = addDrop(Drop_B_Pos[d]);
  }
}

namespace {

// The screen counts its items from 1, the layout from index 0.
template <std::size_t N>
void placesFromOne(std::array<Vec2, N + 1>& places, const std::array<Vec2, N>& layout) {
  // places[0] is left alone and layout[0] goes to places[1]. A table that isn't exactly one longer
  // than its layout doesn't compile.
  for (std::size_t i = 0; i < N; ++i) places[i + 1] = layout[i];
}

}  // namespace

void View_2_FishSpa::Drop_Position() {
  // Fills the places of hands, troubles and stress ball as well as the drops; the fish get theirs
  // in Fish_Bowl_create.
  placesFromOne(Hand_Pos, kHandPos);
  placesFromOne(Crack_Pos, kCrackPos);
  placesFromOne(Red_Injury_Pos, kRedInjuryPos);
  placesFromOne(Swelling_Pos, kSwellingPos);
  placesFromOne(Drop_A_Pos, kDropA);
  placesFromOne(Drop_B_Pos, kDropB);
  placesFromOne(Ball_Start, kBallStart);
  placesFromOne(Ball_End, kBallEnd);
}

void View_2_FishSpa::Fish_Bowl_create() {
  placesFromOne(Fish_Home, kFishHome);
  placesFromOne(Fish_Exit, kFishExit);
  Fish_Angle = {{0, 65, -30, 30}};
  for (int n = 1; n <= kFish; ++n) {
    // A fish whose home is at y 200 waits at -800.
    Fish[n] = addSprite(*this, numberedName("V2_Fish_%d_1.png", n),
                        {Fish_Home[n].x, Fish_Home[n].y - kBelow});
    // Position and turning both refer to this point, at the right edge and a fifth of the way up,
    // not to the middle of the fish.
    Fish[n]->setAnchor({1, 0.2f});
    const Size size = Fish[n]->contentSize();
    Fish_Bubble[n] = Fish[n]->addChild(ParticleNode::create("V2_Fish_Water_Bubble.plist"));
    Fish_Bubble[n]->setPosition(size.width / 2 + 45, size.height / 2 - 10);
  }
  // The third fish swims the other way: anchored at its left, its bubbles on that side.
  const Size third = Fish[3]->contentSize();
  // Both offsets change sign against the other two: 45 left and 10 up from the middle, where
  // theirs are 45 right and 10 down.
  Fish_Bubble[3]->setPosition(third.width / 2 - 45, third.height / 2 + 10);
  Fish[3]->setAnchor({0, 0.2f});

  // Added after the fish, so the front of the bowl covers them; its bubbles, at z -1, lie behind
  // it.
  Bowl_Up = addSprite(*this, "V2_Bowl_Up.png", {kBowl.x, kBowl.y - kBelow});
  Bowl_Bubble = addStoppedEffect(*Bowl_Up, "V2_Bowl_Water_Bubble.plist", kBowlBubble, -1);
}

void View_2_FishSpa::EyeBlink() {
  // Runs on Eye_Close alone, so changes of face, which stop the actions of Lips, don't disturb the
  // blink.
  Eye_Close->runAction(forever(chain(hide(), delay(kEyesOpen), show(), delay(kEyesShut))));
}

void View_2_FishSpa::Char_Animation(int mode) {
  // No relieved picture is loaded: hiding the sad lips and eyebrows leaves the face drawn in
  // Character.
  auto sad = [this](bool on) {
    Lips->setVisible(on);
    Eyebrow->setVisible(on);
  };
  switch (mode) {
    case 1:
      Lips->stopAllActions();
      sad(true);
      break;
    case 2:
      // Drops a timer still waiting from an earlier call. If mode 2 came at 0 s and again at 3 s,
      // the old timer would make her sad at 5 s instead of 8 s.
      Lips->stopAllActions();
      Lips->runAction(chain(delay(kRelievedFor), call([this] { Char_Animation(1); })));
      sad(false);
      break;
    case 3:
      // Without this, the timer of an earlier mode 2 would end the lasting relief; with no new
      // timer, it holds until the next call.
      Lips->stopAllActions();
      sad(false);
      break;
    default:
      break;
  }
}
