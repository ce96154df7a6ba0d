// The hand spa's scene and client: the build, the client's face and blink,
// and the reward that opens every wax strip.

#include "game/handspa/View_1_HandSpa.h"

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/render/particle_node.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/render/waves_node.h"
#include "engine/services/random.h"
#include "game/handspa/handspa_layout.h"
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

namespace {

constexpr float kDesignScale = 1.0f;  // the window is always the design size
constexpr int kHintZ = 10;
constexpr int kUnseenZ = -10;  // under the background

using namespace handspa_layout;

constexpr Vec2 kBelowScreen{0, -1000};
constexpr float kCreamStartScale = 0.2f;
constexpr int kCreamStartTag = 2;

constexpr float kContentFor = 5.0f;
constexpr float kEyesOpen = 2.0f;
constexpr float kEyesShut = 0.15f;
constexpr float kDripFall = 50;

constexpr float kBackKeyAfter = 2.0f;

// The kit's panel counts its places from 1.
constexpr std::array<Vec2, kThumbPos.size() + 1> kThumbPlaces{
    {{}, kThumbPos[0], kThumbPos[1], kThumbPos[2], kThumbPos[3], kThumbPos[4], kThumbPos[5],
     kThumbPos[6], kThumbPos[7]}};
constexpr PanelGroup kGroups[] = {{1, 3, 0.5f}, {4, 6, 2.2f}, {7, 8, 2.5f}};
constexpr ToolPanel kPanel{.thumbPicture = "V1_PanalThumb_%d.png",
                           .toolPicture = "V1_HS_UseTool_%d.png",
                           .thumbPlaces = kThumbPlaces,
                           .groups = kGroups,
                           .lastStep = 11,
                           .doneMark = kBowlTarget};

// A drop's fall lasts 0.5 to 1.0 s, drawn once.
float dripSeconds() {
  // Maps a 32-bit draw onto the range: 0 gives 0.5 s, the largest value, 4294967295, gives 1.0 s,
  // and a draw halfway gives about 0.75 s.
  const double r = gameRandomBits().next();
  return static_cast<float>(0.5 + 0.5 * r / 4294967295.0);
}

// The drop falls 50, hides, jumps back up in no time and shows again, so the return is never seen.
// The duration is drawn when the action is built, so each drop keeps its own pace in every round.
// Only visibility is switched here, which leaves opacity free to decide whether the drop is seen
// at all.
void drip(Sprite& drop) {
  drop.runAction(forever(
      chain(moveBy(dripSeconds(), {0, -kDripFall}), hide(), moveBy(0, {0, kDripFall}), show())));
}

}  // namespace

std::unique_ptr<Scene> View_1_HandSpa::createScene() {
  return sceneWith(std::make_unique<View_1_HandSpa>());
}

View_1_HandSpa::View_1_HandSpa() : ToolFlow(kPanel) {
  Quorvix::removeQuorvixRewardListener();
  Quorvix::hideRectangleBanner();
  Quorvix::showBannerAdsTop();
  Quorvix::hideIconAd();

  for (int k = 1; k <= kFingers; ++k)
    hints_[k].publish(hnd_View_1_HandSpa[k], addChild(Hand_Indication::create(), kHintZ));
  controlPanel_.publish(stn_View_1_HandSpa, NA_Setting_Panal::attachTo(*this, kHintZ));

  // Pictures with equal z draw in the order they are added, so the background comes first and the
  // order of the build calls below sets what covers what.
  BG = addSprite(*this, "V2_BG.png", kScreenCentre, kDesignScale);
  Character_Create();
  MainPanalCreate();
  WexPanalCreate();
  addProgressBar();

  Plate = addSprite(*this, "CM_Plate.png", {1873, 54}, kDesignScale);
  Dim_Layer = addSprite(*this, "Common_Tranferent.png", kScreenCentre);
  Dim_Layer->setOpacity(0);
  Dim_Layer->setVisible(false);
  Timer = addSprite(*this, "V1_Timer.png", {1500, 143});
  const Size face = Timer->contentSize();
  // The hand is a child of the clock face, so it is placed in the face's own space, 2 left of and
  // 20 below the centre, and moves with the clock. The anchor at its bottom middle makes it turn
  // about its foot.
  Timer_Hand = addSprite(*Timer, "V1_Timer_nip.png", {face.width / 2 - 2, face.height / 2 - 20});
  Timer_Hand->setAnchor({0.5f, 0});

  addToolSprite();
  // The dryer's particles hang on Tool_Sprite, so addToolSprite must have run first, and they
  // follow the tool without further code. The wand's particles belong to the layer and have to be
  // moved separately.
  Dryer_Particle = Tool_Sprite->addChild(ParticleNode::create("DryerParticle.plist"));
  Dryer_Particle->setPosition(182, 97);
  Dryer_Particle->setRotation(60);
  Dryer_Particle->stop();
  Wand_Particle = addChild(ParticleNode::create("wandFollowerRed.plist"));
  Wand_Particle->setPosition(kParked);
  Wand_Particle->stop();
  addProbe();
  // Lies under the background, so it is never seen but still has a position and a box for the tool
  // code to test against.
  Bowl_Target = addSprite(*this, "CloseNormal.png", kBowlTarget, kDesignScale, kUnseenZ);

  watchPopupBuild(*this);

  setScaleX(IPHONESCALE);
  scheduleOnce("KeyBackON", kBackKeyAfter, [this](float) { KeyBackON(); });
  listenForToolTouches();

  GameApp::watchBanner(this);
  setTag(kTag);
}

void View_1_HandSpa::Character_Create() {
  // The eye white and eyeballs are added before the face picture and lie behind it; the brow, lips
  // and closed eyes come after and cover it.
  White_Part = addSprite(*this, "CM_white_part.png", kClient, kDesignScale);
  Eye_Right = addSprite(*this, "CM_eye_ball_right.png", kEyeRight, kDesignScale);
  Eye_Left = addSprite(*this, "CM_eye_ball_left.png", kEyeLeft, kDesignScale);
  Character = addSprite(*this, "CM_character.png", kClient, kDesignScale);
  Eyebrow = addSprite(*this, "CM_eyebro_sad.png", kClient, kDesignScale);
  Lips = addSprite(*this, "CM_sad_lips.png", kClient, kDesignScale);
  Eye_Close = addSprite(*this, "CM_eye_close.png", kClient, kDesignScale);
  Table = addSprite(*this, "CM_table.png", kScreenCentre, kDesignScale);
  Bowl_Back = addSprite(*this, "V1_Bowl_back.png", kBowl, kDesignScale);
  Char_Shadow = addSprite(*this, "CM_Char_shadow.png", kHandsAt, kDesignScale);
  Char_Hands = addSprite(*this, "CM_Char_hands.png", kHandsAt, kDesignScale);

  for (int h = 1; h <= kHands; ++h) {
    // The members count hands from 1 and the layout tables from 0, hence h - 1 here and k - 1 or i
    // - 1 in the other loops.
    Cream_Home[h] = kCreamHome[h - 1];
    Strip_Home[h] = kStripHome[h - 1];
    Wrinkle[h] = addSprite(*this, numberedName("V1_hand_wrinkes_%d.png", h), kWrinklePos[h - 1]);
    Wrinkle[h]->setTag(0);
    Dirt[h] = addSprite(*this, numberedName("V1_hand_Dirt_%d.png", h), kWrinklePos[h - 1]);
    Dirt[h]->setTag(0);
    Hair[h] = addSprite(*this, numberedName("V1_hand_hair_%d.png", h), kHairPos[h - 1]);
    Wax_Cream[h] = addSprite(*this, "V1_waxCream.png", Cream_Home[h], kCreamStartScale);
    Wax_Cream[h]->setVisible(false);
    Wax_Cream[h]->setTag(kCreamStartTag);
    Wex_Strip[h] = addSprite(*this, "V1_WexUse_2.png", Strip_Home[h], kDesignScale);
    Wex_Strip[h]->setOpacity(0);
    Wex_Strip[h]->setTag(0);
  }

  // Must run before the loops below, which read these tables; otherwise the nail overlays and
  // drops would all be placed at the origin.
  Drop_Position();
  for (int k = 1; k <= kFingers; ++k) {
    // The order here is the stacking order on a nail: white spots lowest, then the long tip, the
    // yellow stain and the polish on top.
    White[k] = addSprite(*this, numberedName("V1_White_%d.png", k), Nail_Pos[k], kDesignScale);
    Nail_Cut[k] = addSprite(*this, numberedName("V1_NailCut_%d.png", k), Nail_Cut_Pos[k]);
    Yellow[k] = addSprite(*this, numberedName("V1_Yellow_%d.png", k), Nail_Pos[k], kDesignScale);
    Polish[k] = addSprite(*this, numberedName("V1_polish_%d.png", k), Nail_Pos[k], kDesignScale);
  }
  for (int k = 1; k <= kDrops; ++k) {
    Drop_A[k] = addSprite(*this, "V1_water_drop.png", Drop_A_Pos[k], kDesignScale);
    Drop_B[k] = addSprite(*this, "V1_water_drop.png", Drop_B_Pos[k], kDesignScale);
    for (Sprite* drop : {Drop_A[k], Drop_B[k]}) {
      // Drops start to fall at once but at opacity 0, so raising the opacity later is enough to
      // show them already dripping at different paces.
      drop->setOpacity(0);
      drip(*drop);
    }
  }

  WavesSettings waves;
  waves.gridWidth = 15;
  waves.gridHeight = 10;
  waves.waves = 5;
  waves.amplitude = 5;
  waves.horizontal = true;
  waves.vertical = false;
  waves.duration = 5;
  // The leaves are children of the wave node, so they ripple with it. The bowl's front is added
  // after them and its back was added before the hands, which puts hands, leaves and bubbles
  // between the two.
  Wave_Grid = addChild(WavesNode::create(waves));
  for (int i = 1; i <= kLeaves; ++i)
    Rose_Leaf[i] = addSprite(*Wave_Grid, numberedName("V1_Bowl_rose_leaf%d.png", i),
                             kRoseLeaf[i - 1], kDesignScale);
  Bubble_Particle = addChild(ParticleNode::create("bubbleBath.plist"));
  Bubble_Particle->setPosition(633, 307);
  Bubble_Particle->stop();
  Bowl_Front = addSprite(*this, "V1_Bowl_normal.png", kBowl, kDesignScale);
  keepLoaded("V1_Bowl_Front.png");
  // The whole bowl waits below the screen until the first tool brings it up.
  Bowl_Front->setPosition(Bowl_Front->position() + kBelowScreen);
  Bowl_Back->setPosition(Bowl_Back->position() + kBelowScreen);
  // Each leaf is lowered by itself because the wave node stays in place. Whatever raises the bowl
  // must undo the same 1000 for the leaves, the front and the back.
  for (int i = 1; i <= kLeaves; ++i)
    Rose_Leaf[i]->setPosition(Rose_Leaf[i]->position() + kBelowScreen);

  EyeBlink();
  Char_Animation(2);
}

void View_1_HandSpa::Drop_Position() {
  // One loop fills both nail and drop tables, which works because kFingers and kDrops are both 10;
  // if either changes, the loop has to be split.
  for (int k = 1; k <= kFingers; ++k) {
    Nail_Pos[k] = kNailPos[k - 1];
    Nail_Cut_Pos[k] = kNailCutPos[k - 1];
    Drop_A_Pos[k] = kDropA[k - 1];
    Drop_B_Pos[k] = kDropB[k - 1];
  }
}

void View_1_HandSpa::Char_Animation(int type) {
  switch (type) {
    case 1:
      Lips->setVisible(true);
      Eyebrow->setVisible(true);
      break;
    case 2:
      // Going through type 3 first stops any earlier wait, so a repeated call starts the five
      // seconds again: calls at 0 s and 3 s bring the sad face back at 8 s, not at 5 s.
      Char_Animation(3);
      // The wait runs on the lips although they are hidden, so anything that stops the actions of
      // Lips also cancels the return to the sad face.
      Lips->runAction(chain(delay(kContentFor), call([this] { Char_Animation(1); })));
      break;
    case 3:
      Lips->stopAllActions();
      // There is no separate happy picture: hiding the sad lips and brow uncovers the face picture
      // beneath.
      Lips->setVisible(false);
      Eyebrow->setVisible(false);
      break;
    default:
      break;
  }
}

void View_1_HandSpa::EyeBlink() {
  // The overlay is hidden first, so the eyes start open; one round takes 2.15 s, with the eyes
  // shut for the last 0.15 s.
  Eye_Close->runAction(forever(chain(hide(), delay(kEyesOpen), show(), delay(kEyesShut))));
}

std::string View_1_HandSpa::watchUnlockKey() const { return kHandSpaStripKey; }

void View_1_HandSpa::hideLockMarkers() {
  // Uses all eleven entries unchecked, so WexPanalCreate must have filled each one before this is
  // called.
  for (int d = 1; d <= kStrips; ++d) Wex_Lock[d]->setVisible(false);
}

Hand_Indication* View_1_HandSpa::hintHand(int k) const { return hints_[k].get(); }

// Unlike hintHand, this dereferences the handle directly, so k must be 1 to 10 and that hand must
// still exist.
Hand_Indication& View_1_HandSpa::hint(int k) const { return *hints_[k].get(); }
