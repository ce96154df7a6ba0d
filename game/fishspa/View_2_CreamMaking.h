#pragma once
// The cream the fish spa's third tool rubs in is made first, in this overlay
// over the fish spa: a shelf of nine ingredients, a recipe of three of them,
// a bowl, a jar and a spoon. The player drags the three recipe ingredients
// into the bowl (any other flies back to the shelf), then touches the spoon,
// which stirs and fills the jar by itself; the overlay then shrinks away and
// tells its owner the jar is full.
//
// A used ingredient leaves the shelf for good, so the recipe is always three
// different ingredients: a repeated one could never be found again and the
// overlay would never close.

#include <array>
#include <functional>
#include <memory>

#include "engine/core/geometry.h"
#include "game/kit/ScreenHandle.h"
#include "game/shell/ScreenLayer.h"

namespace engine {
class Layer;
class Scene;
class Sprite;
}  // namespace engine

class Hand_Indication;

class View_2_CreamMaking : public ScreenLayer {
 public:
  /// Ingredients on the shelf, numbered 1 to 9.
  static constexpr int kIngredients = 9;
  /// Ingredients in one recipe.
  static constexpr int kRecipeSize = 3;
  /// The layer's tag.
  static constexpr int kTag = 500;

  /// A scene holding one overlay (the game adds the overlay to the fish spa instead).
  static std::unique_ptr<engine::Scene> createScene();
  /// Builds the overlay with a new recipe; `onBottled` runs as it removes itself, once the
  /// jar is full. Input is off for the first second while it pops in.
  explicit View_2_CreamMaking(std::function<void()> onBottled = {});

  /// Draws the recipe: three different ingredients, each 1 to 9, from the game's shared
  /// random generator.
  void Random_Value_Generate();
  /// On every move of an ingredient: dropped on the bowl it goes in if the recipe wants it,
  /// and flies back otherwise.
  void Item_PutBowl();
  /// One piece of the ingredient just put in falls into the bowl.
  void Druge_Piece_In_Bowl();
  /// The spoon's whole work: stirs the bowl, fills the jar, goes home.
  void Spoon_PutIn_Bowl();
  /// The jar's cap comes off for the filling and goes back on; the overlay closes after.
  void BottleCap_Out();
  /// Shrinks the overlay away, then removes it.
  void Popup_Close();
  /// Hands the full jar to the owner and leaves it.
  void This_RemoveFromParant();
  /// The dragged ingredient flies back to its shelf place.
  void EndTool();

  // ---- What tests may look at ----

  /// Recipe ingredient `j` (1 to 3).
  int recipe(int j) const { return Recipe.at(j); }
  engine::Sprite* recipeItem(int j) const { return Recipe_Item.at(j); }
  engine::Sprite* rightMark(int j) const { return Right_Mark.at(j); }
  /// Shelf ingredient `i` (1 to 9).
  engine::Sprite* shelfItem(int i) const { return Shelf_Item.at(i); }
  engine::Sprite* dragItem() const { return Drag_Item; }
  engine::Sprite* bowl() const { return Bowl_Back; }
  engine::Sprite* bowlMixture() const { return Bowl_Mixture; }
  engine::Sprite* bottleMixture() const { return Bottle_Mixture; }
  engine::Sprite* bottleCap() const { return Bottle_Cap; }
  engine::Sprite* spoon() const { return Spoon; }
  engine::Layer* container() const { return Container; }
  Hand_Indication* hintLayer() const { return hand_.get(); }
  bool itemInHand() const { return Item_In_Hand; }
  engine::Vec2 touchPoint() const { return Touch_Point; }

 private:
  void buildRecipe();
  void buildShelf();
  void buildBowlAndBottle();
  void onTouchBegan();
  void onTouchMoved();
  void onTouchEnded();
  void pickIngredient(int i);
  void putIn(int slot);
  void pointAt(engine::Vec2 target, float delay);

  bool Item_In_Hand = false;
  int Item_No = 0;
  int Stage = 0;
  std::array<int, kRecipeSize + 1> Recipe{};  // 1..3
  engine::Sprite* Shade = nullptr;
  engine::Vec2 Touch_Point;
  engine::Sprite* Shelf = nullptr;
  engine::Layer* Container = nullptr;
  engine::Sprite* Recipe_Panel = nullptr;
  std::array<engine::Sprite*, kRecipeSize + 1> Recipe_Item{};  // 1..3
  std::array<engine::Sprite*, kRecipeSize + 1> Right_Mark{};   // 1..3
  std::array<engine::Sprite*, kIngredients + 1> Shelf_Item{};  // 1..9
  std::array<engine::Sprite*, kIngredients + 1> Item_Shadow{};
  std::array<engine::Vec2, kIngredients + 1> Shelf_Pos{};
  engine::Sprite* Bowl_Back = nullptr;
  engine::Sprite* Bowl_Upper = nullptr;
  engine::Sprite* Bowl_White = nullptr;
  engine::Sprite* Bowl_Mixture = nullptr;
  engine::Sprite* Bottle_Back = nullptr;
  engine::Sprite* Bottle_Upper = nullptr;
  engine::Sprite* Bottle_Cap = nullptr;
  engine::Sprite* Bottle_Mixture = nullptr;
  engine::Sprite* Spoon = nullptr;
  engine::Sprite* Spoon_Shadow = nullptr;
  engine::Sprite* Spoon_Mixture = nullptr;
  engine::Sprite* Drag_Item = nullptr;

  std::function<void()> onBottled_;
  // Our child, published as hnd_View_2_CreamMake.
  ScreenHandle<Hand_Indication> hand_;
};
