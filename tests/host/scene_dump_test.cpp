/*
 * Builds a small scene and sets game globals by hand, turns both into JSON through dumpGame, and
 * compares the result with values known in advance. The engine and the globals outlive a single
 * test, so the fixture resets them before and after each one. Its dump helper reads whichever
 * engine is current, so a test hands over its scene and sets its globals first; the parsed JSON is
 * a snapshot that later changes don't touch.
 */
#include "host/common/scene_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/actions.h"
#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "game/shell/Globals.h"

// A screen class of the game's kind, named in the game's style.
class dumpTestScreen : public engine::Layer {};

namespace salon::host {
namespace {

class SceneDump : public ::testing::Test {
 protected:
  SceneDump() {
    engine::setLogSink([](std::string_view) {});  // the missing pictures say so; not wanted here
    engine::Engine::reset();
    resetGameGlobals();
  }
  ~SceneDump() override {
    engine::Engine::reset();
    resetGameGlobals();
    // The sink is replaced last, so anything logged during the two resets still goes to the silent
    // one.
    engine::setLogSink({});
  }
  // Parsing throws on malformed text, so a dump that isn't valid JSON fails the test here, before
  // any field is compared.
  nlohmann::json dump(double t = 0) {
    return nlohmann::json::parse(dumpGame(engine::Engine::current(), t));
  }
};

TEST_F(SceneDump, EveryNodeCarriesEveryFieldWithItsValue) {
  auto scene = std::make_unique<engine::Scene>();
  auto* screen = scene->addChild(std::make_unique<dumpTestScreen>());
  screen->setPosition(100, 50);
  auto sprite = engine::Sprite::create("NA_MS_play.png");
  sprite->setContentSize({40, 20});
  sprite->setPosition(10, 10);
  sprite->setScale(2, 0.5f);
  sprite->setRotation(0);
  sprite->setOpacity(254);
  sprite->setTint({10, 20, 30});
  sprite->setName("probe");
  sprite->setGlobalZOrder(3);
  // The 7 is the local z and the 42 the tag. The parent takes ownership, and the returned raw
  // pointer serves for the last two settings.
  auto* s = screen->addChild(std::move(sprite), 7, 42);
  s->setVisible(false);
  // No frame is advanced before the dump, so this delay is still pending and must be counted as
  // "actions": 1.
  s->runAction(engine::delay(5));
  auto label = std::make_unique<engine::Label>();
  label->setText("11%");
  screen->addChild(std::move(label), 1);
  auto bar = engine::ProgressBar::create("bar.png");
  bar->setPercentage(37.5f);
  screen->addChild(std::move(bar), 2);
  screen->addChild(engine::Button::create("btn_normal.png", "btn_pressed.png"), 3);
  engine::Engine::current().scenes().runWithScene(std::move(scene));

  const auto j = dump(2.5);
  EXPECT_EQ(j["time"], 2.5);
  EXPECT_EQ(j["scenes"], 1);
  EXPECT_EQ(j["dispatch"], true);
  const auto& root = j["scene"];
  EXPECT_EQ(root["type"], "Scene");
  const auto& layer = root["children"][0];
  EXPECT_EQ(layer["type"], "dumpTestScreen");
  // The layer was given no size, so 1024 by 768 is what it starts with, and its position is the
  // box's lower left corner.
  EXPECT_EQ(layer["box"], nlohmann::json::parse("[100, 50, 1024, 768]"));
  ASSERT_EQ(layer["children"].size(), 4u);

  const auto& probe = layer["children"][3];  // the highest local z comes last
  // Comparing the whole object makes a missing or an extra field fail as well as a wrong value.
  // The box is in scene coordinates: 40 x 20 scaled by 2 and 0.5 is 80 x 10, centred on (100 + 10,
  // 50 + 10), so its corner is (110 - 40, 60 - 5) = (70, 55).
  EXPECT_EQ(probe, nlohmann::json::parse(R"({
    "type": "Sprite", "picture": "NA_MS_play.png", "name": "probe", "tag": 42,
    "x": 10, "y": 10, "anchor": [0.5, 0.5], "width": 40, "height": 20,
    "scale_x": 2, "scale_y": 0.5, "rotation": 0, "opacity": 254, "color": [10, 20, 30],
    "visible": false, "z": 7, "global_z": 3, "actions": 1,
    "box": [70, 55, 80, 10], "text": null, "percentage": null, "children": []})"));

  EXPECT_EQ(layer["children"][0]["type"], "Label");
  EXPECT_EQ(layer["children"][0]["text"], "11%");
  EXPECT_TRUE(layer["children"][0]["picture"].is_null());
  EXPECT_EQ(layer["children"][1]["type"], "ProgressBar");
  EXPECT_EQ(layer["children"][1]["percentage"], 37.5);
  EXPECT_EQ(layer["children"][1]["picture"], "bar.png");
  EXPECT_EQ(layer["children"][2]["type"], "Button");
  EXPECT_EQ(layer["children"][2]["picture"], "btn_normal.png");
}

TEST_F(SceneDump, GlobalsAppearByTheirNamesWithTheirValues) {
  isSelectedLevel = 3;
  LockManage = true;
  Nail_Sticker_Show[2] = 5;
  Nail_Sticker_Position[1] = {250, 490};
  Apply_All[4] = true;
  // The dump shows only whether the pointer is set, so any non-null address will do; it must not
  // be dereferenced as a Hand_Indication.
  hnd_View_1_HandSpa[10] = reinterpret_cast<Hand_Indication*>(&isSelectedLevel);
  // Must be a copy: a reference into the temporary that dump() returns would dangle after this
  // statement.
  const auto g = dump()["globals"];
  EXPECT_EQ(g["isSelectedLevel"], 3);
  EXPECT_EQ(g["LockManage"], true);
  EXPECT_EQ(g["open_check"], 0);
  EXPECT_EQ(g["IPHONESCALE"], 1);
  EXPECT_EQ(g["Nail_Sticker_Show"], nlohmann::json::parse("[0, 0, 5, 0, 0, 0, 0]"));
  EXPECT_EQ(g["Nail_Sticker_Position"][1], nlohmann::json::parse("[250, 490]"));
  EXPECT_EQ(g["Apply_All"][4], true);
  EXPECT_EQ(g["hnd_View_1_HandSpa"].size(), 12u);
  EXPECT_EQ(g["hnd_View_1_HandSpa"][10], true);
  EXPECT_EQ(g["hnd_View_1_HandSpa"][0], false);
  EXPECT_EQ(g["stn_View_1_HandSpa"], false);
  for (const char* name :
       {"RateUsManage", "StoreiconadX", "StoreiconadY", "Stop_SFX", "quorvixRewardListener",
        "ResolutionSize", "Device_Resosultion_Height", "IPHONEHEIGHT", "ISIPHONE", "Nail_Bg_No",
        "Hand_Color_Tone", "Nail_Shape_No", "Selected_Finger", "Nail_Full_Pattern_Show",
        "Nail_Half_Pattern_Show", "DV_Hand", "DV_Setting", "NAV_Hand", "NF_Hand", "NF_Setting",
        "hnd_View_2_CreamMake", "hnd_View_2_FishSpa", "stn_View_2_FishSpa"})
    EXPECT_TRUE(g.contains(name)) << name;
  // Cleared before the fixture's teardown, so the borrowed address doesn't outlive the test body.
  hnd_View_1_HandSpa[10] = nullptr;
}

TEST_F(SceneDump, NoRunningSceneIsNullAndDispatchFollowsTheSwitch) {
  engine::Engine::current().input().setDispatchEnabled(false);
  const auto j = dump();
  // The key stays present with a null value, so a reader can tell an idle engine from a damaged
  // dump.
  EXPECT_TRUE(j["scene"].is_null());
  EXPECT_EQ(j["scenes"], 0);
  EXPECT_EQ(j["dispatch"], false);
}

}  // namespace
}  // namespace salon::host
