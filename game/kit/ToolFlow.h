#pragma once
// The tool flow both spas are conducted by, written once: a panel whose
// thumbnails pop in group by group, only the current tool's thumbnail answering
// and only once it is open; the picked tool following the finger with an
// invisible probe at its working point; the progress bar coming in ("IN") and
// leaving ("OUT"); the tool flying home (EndTool); a finished step greying its
// thumbnail and opening the next (Tool_Complete). The back key opens the exit
// popup.
//
// An activity derives from it, builds its scene calling the add... pieces in
// its own drawing order, describes its panel in a ToolPanel, and fills in the
// hooks below: its step operation per tool, what its picks and returns add,
// its target hints, its hint hands and its finish. A tool that only rubs
// overlays away is one RubTool row and a rubOff call (rub_off.h).

#include <array>
#include <initializer_list>
#include <span>

#include "engine/core/geometry.h"
#include "game/kit/rub_off.h"
#include "game/shell/ScreenLayer.h"

namespace engine {
class ParticleNode;
class ProgressBar;
class Sprite;
}  // namespace engine

class Hand_Indication;

/// The thumbnails that show together on the panel, by tool number.
struct PanelGroup {
  int first;
  int last;
  /// When the unlock hearts of the group's first tool play, once the step before is done.
  float unlockDelay;
};

/// What tells one activity's panel and flow from the other's.
struct ToolPanel {
  /// Thumbnail pictures, %d the tool ("V1_PanalThumb_%d.png").
  const char* thumbPicture;
  /// The picture of the dragged tool, %d the tool ("V1_HS_UseTool_%d.png").
  const char* toolPicture;
  /// Thumbnail places, 1 to `thumbs`, in design points (x before the device offset).
  std::span<const engine::Vec2> thumbPlaces;
  /// Groups 1, 2, ... in the order they are offered.
  std::span<const PanelGroup> groups;
  /// The step whose Tool_Complete ends the activity.
  int lastStep;
  /// Where a finished tool's burst plays.
  engine::Vec2 doneMark;
  /// The bar is shown full as it leaves (else it leaves as it stands).
  bool barFullAsItLeaves = false;
  /// A tool put back by a lifted finger stays in hand: the next drag anywhere goes on.
  bool liftKeepsTool = false;
  /// How long the game stays deaf after a lifted finger put a tool back (0: not at all).
  float liftHold = 0;

  /// Tools with a thumbnail: 1 to thumbs().
  int thumbs() const { return static_cast<int>(thumbPlaces.size()) - 1; }
};

class ToolFlow : public ScreenLayer {
 public:
  /// Thumbnails a panel can hold, and flags for the tools after them.
  static constexpr int kMaxThumbs = 8;
  static constexpr int kMaxTools = 12;
  /// Hint hands 1 to 10 of the activity.
  static constexpr int kHintHands = 10;
  /// The Tool_Pick_Indication step that only re-shows the panel hint.
  static constexpr int kPanelHintStep = 15;
  /// Where a piece waits out of sight.
  static constexpr engine::Vec2 kParked{100000000, 100000000};

  explicit ToolFlow(const ToolPanel& panel);

  // ---- The flow's state and pieces (indexed from 1; entry 0 stays empty) ----
  // The activity's build sets BG, Character, Lips and Eyebrow (and Wand_Particle if it
  // has one); MainPanalCreate and the add... pieces set the rest.

  int Tool_No = 1;
  std::array<bool, kMaxTools + 1> Tool_Open{};
  bool Tool_In_Hand = false;
  std::array<engine::Sprite*, kMaxThumbs + 1> Thumb{};
  std::array<engine::Vec2, kMaxThumbs + 1> Thumb_Pos{};
  engine::Sprite* Main_Panel = nullptr;
  engine::Sprite* Tool_Sprite = nullptr;
  engine::Sprite* Probe = nullptr;
  engine::Sprite* Progress_Back = nullptr;
  engine::ProgressBar* Progress_Bar = nullptr;
  /// The background; a delay running on it spaces the rubbing sounds.
  engine::Sprite* BG = nullptr;
  engine::Vec2 Touch_Point;
  engine::Sprite* Character = nullptr;
  engine::Sprite* Lips = nullptr;
  engine::Sprite* Eyebrow = nullptr;
  /// The sparkle that follows a cream (may stay null).
  engine::ParticleNode* Wand_Particle = nullptr;

  // ---- The flow ----

  /// The panel and its hidden thumbnails; then the first group pops in at 0.5 s, its first
  /// tool pulses at 1.5 s, and the game is deaf until then.
  void MainPanalCreate();
  /// Hides every thumbnail, then pops in those of `group` (1, 2, ...; others: none).
  void Main_Panel_Effect(int group);
  /// The panel and its thumbnails slide out to the left.
  void Panal_Out();
  /// Pulses the thumbnail of `step` (the panel hint), after stopping every other pulse.
  void Tool_Indication(int step);
  /// Hides every hint, then shows the target hints of `step`, or the panel hint when the
  /// activity has none for it.
  void Tool_Pick_Indication(int step);
  /// Puts the dragged tool back where it came from; the work done so far stays.
  void EndTool();
  /// Finishes the current step: star sound, the next tool opens, the used thumbnail greys.
  void Tool_Complete();
  /// Brings the progress bar in, unless it is in.
  void Progres_BarCome();
  /// Sends the progress bar out 1.0 s from now and empties it, unless it is out.
  void Progres_BarOut();

  /// The client's face: 1 sad, 2 relieved for 5 s, 3 relieved.
  virtual void Char_Animation(int type) = 0;

  // ---- Rubbing ----

  /// One drag step of a rubbing tool (see rub_off.h); finishes the tool once every group
  /// is done.
  void rubOff(const RubTool& tool, std::initializer_list<RubGroup> groups);
  /// A tool's work is done: it flies home, its step finishes 0.5 s later, the bar leaves
  /// and the tool burst plays.
  void finishTool();

 protected:
  // ---- Building, in the activity's own drawing order ----

  /// The empty dragged-tool sprite at z 5.
  void addToolSprite();
  /// The invisible probe at z -10, parked.
  void addProbe();
  /// The progress bar's frame, parked below the screen and named "OUT", with its bar.
  void addProgressBar();
  /// The touch listener of the three handlers, and the back key opening the exit popup.
  void listenForToolTouches();

  // ---- Hooks ----

  /// Hint hand `k` (1 to 10).
  virtual Hand_Indication* hintHand(int k) const = 0;
  /// One drag step of tool `tool` (the activity's Tool_1, Tool_2, ...).
  virtual void toolStep(int tool) = 0;
  /// The target hints of a picked tool; false when `step` has none (the panel hint shows).
  virtual bool pickHints(int step) = 0;
  /// The celebration and the control panel's finish, when the last step is done.
  virtual void activityFinished() = 0;
  /// True while touches are to be ignored altogether (an overlay is over the activity).
  virtual bool touchesIgnored() const { return false; }
  /// A touch began that the activity takes itself, before the panel is asked (a chooser, a
  /// step past the panel); true when it did.
  virtual bool beganOffPanel() { return false; }
  /// What a pick of `tool` adds once the tool is under the finger (anchor, particles, bar).
  virtual void toolPicked(int tool) { (void)tool; }
  /// What EndTool adds: the activity's own sounds, particles and pieces to stop or hide.
  virtual void toolPutDown() {}
  /// Puts back a tool that has no thumbnail.
  virtual void returnOffPanel(int tool) { (void)tool; }
  /// The panel hint of a step without a thumbnail.
  virtual void panelHint(int step) { (void)step; }
  /// The target hints shown again 0.3 s after a lifted finger put the tool back.
  virtual int hintStepAfterLift() const { return kPanelHintStep; }

  const ToolPanel& panel() const { return panel_; }

 private:
  void touchBegan();
  void touchMoved();
  void touchEnded();
  void pickTool();
  void hideAllHints();
  bool hasThumb(int tool) const { return tool >= 1 && tool <= panel_.thumbs(); }
  int groupStartingAt(int tool) const;
  void rubSound(const RubTool& tool);
  bool rubTarget(const RubTool& tool, const RubGroup& group, int k, float& gain);
  bool groupDone(const RubTool& tool, const RubGroup& group) const;

  const ToolPanel& panel_;
};
