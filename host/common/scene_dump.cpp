#include "host/common/scene_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/engine.h"
#include "engine/core/layer.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/picture_menu.h"
#include "game/shell/Globals.h"
#include "host/common/json.h"

namespace salon::host {

namespace {

// The picture as the game named it: a sprite's file, a button's or menu item's
// normal picture, a bar's picture; empty when the node shows no named picture.
std::string pictureOf(const engine::Node& node) {
  if (auto* s = dynamic_cast<const engine::Sprite*>(&node)) return s->pictureFile();
  if (auto* b = dynamic_cast<const engine::Button*>(&node)) return b->normalFile();
  if (auto* m = dynamic_cast<const engine::PictureMenuItem*>(&node)) return m->normalFile();
  if (auto* p = dynamic_cast<const engine::ProgressBar*>(&node)) return p->sprite().pictureFile();
  return {};
}

void pair(JsonWriter& out, float a, float b) { out.beginArray().value(a).value(b).endArray(); }

void writeGlobals(JsonWriter& out) {
  auto ints = [&](const char* name, const int (&values)[7]) {
    out.key(name).beginArray();
    for (int v : values) out.value(v);
    out.endArray();
  };
  auto handle = [&](const char* name, const void* p) { out.key(name).value(p != nullptr); };
  auto handles = [&](const char* name, Hand_Indication* const (&ps)[12]) {
    out.key(name).beginArray();
    for (auto* p : ps) out.value(p != nullptr);
    out.endArray();
  };
  out.key("globals").beginObject();
  out.key("isSelectedLevel").value(isSelectedLevel);
  out.key("open_check").value(open_check);
  out.key("RateUsManage").value(RateUsManage);
  out.key("StoreiconadX").value(StoreiconadX);
  out.key("StoreiconadY").value(StoreiconadY);
  out.key("LockManage").value(LockManage);
  out.key("Stop_SFX").value(Stop_SFX);
  handle("quorvixRewardListener", quorvixRewardListener);
  out.key("ResolutionSize");
  pair(out, ResolutionSize.width, ResolutionSize.height);
  out.key("Device_Resosultion_Height").value(Device_Resosultion_Height);
  out.key("IPHONESCALE").value(IPHONESCALE);
  out.key("IPHONEHEIGHT").value(IPHONEHEIGHT);
  out.key("ISIPHONE").value(ISIPHONE);
  out.key("Nail_Bg_No").value(Nail_Bg_No);
  out.key("Hand_Color_Tone").value(Hand_Color_Tone);
  out.key("Nail_Shape_No").value(Nail_Shape_No);
  out.key("Selected_Finger").value(Selected_Finger);
  ints("Nail_Full_Pattern_Show", Nail_Full_Pattern_Show);
  ints("Nail_Half_Pattern_Show", Nail_Half_Pattern_Show);
  ints("Nail_Sticker_Show", Nail_Sticker_Show);
  out.key("Nail_Sticker_Position").beginArray();
  for (const auto& p : Nail_Sticker_Position) pair(out, p.x, p.y);
  out.endArray();
  out.key("Apply_All").beginArray();
  for (bool b : Apply_All) out.value(b);
  out.endArray();
  handle("DV_Hand", DV_Hand);
  handle("DV_Setting", DV_Setting);
  handle("NAV_Hand", NAV_Hand);
  handle("NF_Hand", NF_Hand);
  handle("NF_Setting", NF_Setting);
  handles("hnd_View_1_HandSpa", hnd_View_1_HandSpa);
  handle("stn_View_1_HandSpa", stn_View_1_HandSpa);
  handle("hnd_View_2_CreamMake", hnd_View_2_CreamMake);
  handles("hnd_View_2_FishSpa", hnd_View_2_FishSpa);
  handle("stn_View_2_FishSpa", stn_View_2_FishSpa);
  out.endObject();
}

}  // namespace

std::string nodeType(const engine::Node& node) {
  const char* mangled = typeid(node).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  if (name.starts_with("engine::")) name.erase(0, 8);
  return name;
}

void dumpNode(JsonWriter& out, const engine::Node& node) {
  out.beginObject();
  out.key("type").value(nodeType(node));
  out.key("picture");
  if (const std::string pic = pictureOf(node); pic.empty()) out.null();
  else out.value(pic);
  out.key("name").value(node.name());
  out.key("tag").value(node.tag());
  out.key("x").value(node.position().x);
  out.key("y").value(node.position().y);
  out.key("anchor");
  pair(out, node.anchor().x, node.anchor().y);
  out.key("width").value(node.contentSize().width);
  out.key("height").value(node.contentSize().height);
  out.key("scale_x").value(node.scaleX());
  out.key("scale_y").value(node.scaleY());
  out.key("rotation").value(node.rotation());
  out.key("opacity").value(node.opacity());
  const engine::Color3 c = node.tint();
  out.key("color").beginArray().value(int{c.r}).value(int{c.g}).value(int{c.b}).endArray();
  out.key("visible").value(node.isVisible());
  out.key("z").value(node.localZOrder());
  out.key("global_z").value(node.effectiveGlobalZOrder());
  out.key("actions").value(static_cast<unsigned long long>(node.numberOfRunningActions()));
  const engine::Rect local{{0, 0}, node.contentSize()};
  const engine::Rect box = node.nodeToWorld().applyToRect(local);
  out.key("box").beginArray().value(box.origin.x).value(box.origin.y);
  out.value(box.size.width).value(box.size.height).endArray();
  out.key("text");
  if (auto* l = dynamic_cast<const engine::Label*>(&node)) out.value(l->text());
  else out.null();
  out.key("percentage");
  if (auto* p = dynamic_cast<const engine::PercentageHolder*>(&node)) out.value(p->percentage());
  else out.null();
  out.key("children").beginArray();
  for (const auto& child : node.children()) dumpNode(out, *child);
  out.endArray();
  out.endObject();
}

std::string dumpGame(engine::Engine& e, double seconds) {
  JsonWriter out;
  out.beginObject();
  out.key("time").value(seconds);
  out.key("scenes").value(static_cast<unsigned long long>(e.scenes().depth()));
  out.key("dispatch").value(e.input().isDispatchEnabled());
  writeGlobals(out);
  out.key("scene");
  if (const engine::Node* scene = e.scenes().runningScene()) dumpNode(out, *scene);
  else out.null();
  out.endObject();
  return out.text() + "\n";
}

}  // namespace salon::host
