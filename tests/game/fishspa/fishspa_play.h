#pragma once
// A finger that plays each step of the fish spa through, the way a child
// would: shared by the flow tests, the wide-frame test and the end-to-end
// test. Each returns false (with a failure) when the step cannot be finished.

#include "tests/game/fishspa/fishspa_fixture.h"

namespace fishspa_test {

/// Tool 1: the bowl on each crack in turn, waiting out each treatment.
inline bool treatEveryCrack(GameHarness& h, View_2_FishSpa& view) {
  for (int c = 1; c <= View_2_FishSpa::kCracks; ++c) {
    if (!waitUntilPickable(h, view)) return false;
    useOn(h, view, view.Crack[c]->position());
    EXPECT_EQ(view.Crack[1]->tag(), c) << "crack " << c << " was not met";
  }
  return h.advanceUntil([&view] { return view.Tool_No == 2; }, 10);
}

/// Tool 2: the towel over every drop still showing, until both hands are dry.
inline bool wipeEveryDrop(GameHarness& h, View_2_FishSpa& view) {
  if (!waitUntilPickable(h, view)) return false;
  pick(h, view);
  bool wiped = true;
  for (int d = 1; d <= View_2_FishSpa::kDrops && wiped; ++d)
    wiped = wipeDrop(h, *view.Drop_A[d], view.Drop_A_Pos[d]) &&
            wipeDrop(h, *view.Drop_B[d], view.Drop_B_Pos[d]);
  h.touchUp({512, 100});
  return wiped && h.advanceUntil([&view] { return view.Tool_No == 3; }, 3);
}

/// Puts every recipe ingredient not yet in into the bowl, then touches the spoon (unless it
/// was used); true once the overlay has closed.
inline bool finishCream(GameHarness& h, View_2_CreamMaking& cream) {
  h.advanceSeconds(1.1);
  const Vec2 bowl = GameHarness::worldBox(*cream.bowl()).center();
  for (int j = 1; j <= View_2_CreamMaking::kRecipeSize; ++j) {
    if (cream.recipeItem(j)->tag() == 0) continue;
    const Vec2 shelf = GameHarness::worldBox(*cream.shelfItem(cream.recipe(j))).center();
    h.drag(shelf, bowl, 0.3);
    h.advanceSeconds(0.8);
  }
  if (cream.spoon()->opacity() == 255) h.tap(GameHarness::worldBox(*cream.spoon()).center());
  return h.advanceUntil([&h] { return creamOverlay(h) == nullptr; }, 14);
}

/// The cream's first touch opens the overlay; the cream is made in it.
inline bool makeCream(GameHarness& h, View_2_FishSpa& view) {
  if (!waitUntilPickable(h, view)) return false;
  pick(h, view);
  h.touchUp(thumbAt(view, 3));
  View_2_CreamMaking* cream = creamOverlay(h);
  if (cream == nullptr) {
    ADD_FAILURE() << "the first touch on the cream did not open the overlay";
    return false;
  }
  return finishCream(h, *cream);
}

/// Tool 3 with the cream made: rubbed on each hand's dry skin until both are gone.
inline bool rubInCream(GameHarness& h, View_2_FishSpa& view) {
  if (!waitUntilPickable(h, view)) return false;
  pick(h, view);
  bool done = true;
  for (int hand = 1; hand <= View_2_FishSpa::kHands && done; ++hand) {
    const engine::Sprite& skin = *view.Dry_Skin[hand];
    done = h.rubOver(GameHarness::worldBox(skin), [&skin] { return skin.opacity() == 0; });
  }
  h.touchUp({512, 100});
  return done && h.advanceUntil([&view] { return view.Tool_No == 4; }, 3);
}

/// Tool 4: one injection into each hand.
inline bool injectBothHands(GameHarness& h, View_2_FishSpa& view) {
  for (int hand = 1; hand <= 2; ++hand) {
    if (!waitUntilPickable(h, view)) return false;
    useOn(h, view, view.Yellow_Hint[hand]->position());
  }
  return h.advanceUntil([&view] { return view.Tool_No == 5; }, 5);
}

/// Tool 5: the wind cup on each red mark.
inline bool treatEveryMark(GameHarness& h, View_2_FishSpa& view) {
  for (int i = 1; i <= View_2_FishSpa::kRedMarks; ++i) {
    if (!waitUntilPickable(h, view)) return false;
    useOn(h, view, view.Red_Injury[i]->position());
  }
  return h.advanceUntil([&view] { return view.Tool_No == 6; }, 5);
}

/// Tool 6: the ball on each swollen finger.
inline bool rollEveryFinger(GameHarness& h, View_2_FishSpa& view) {
  for (int f = 1; f <= View_2_FishSpa::kFingers; ++f) {
    if (!waitUntilPickable(h, view)) return false;
    useOn(h, view, view.Swelling[f]->position());
  }
  return h.advanceUntil([&view] { return view.Tool_No == 7; }, 5);
}

/// Tool 3 from its first touch: the cream made in the overlay, then rubbed in.
inline bool creamBothHands(GameHarness& h, View_2_FishSpa& view) {
  return makeCream(h, view) && rubInCream(h, view);
}

/// Each tool's whole step, by tool number less one.
using PlayStep = bool (*)(GameHarness&, View_2_FishSpa&);
inline constexpr PlayStep kPlaySteps[View_2_FishSpa::kTools] = {treatEveryCrack, wipeEveryDrop,
                                                                creamBothHands,  injectBothHands,
                                                                treatEveryMark,  rollEveryFinger};

/// Plays every step before tool `tool`; true when `tool` is ready to be picked.
inline bool playUpTo(GameHarness& h, View_2_FishSpa& view, int tool) {
  for (int k = 1; k < tool; ++k) {
    if (!kPlaySteps[k - 1](h, view)) {
      ADD_FAILURE() << "tool " << k << " could not be finished";
      return false;
    }
  }
  return tool > View_2_FishSpa::kTools || waitUntilPickable(h, view);
}

/// The whole activity, from the first pick to the last finger.
inline bool playFishSpa(GameHarness& h, View_2_FishSpa& view) {
  return playUpTo(h, view, View_2_FishSpa::kTools + 1);
}

}  // namespace fishspa_test
