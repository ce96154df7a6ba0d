/*
 * Walks the running scene depth first and writes one JSON object per node, inside a document that
 * also holds the game's globals. All nodes get the same keys in the same order, with null where a
 * node has no such property, so readers need not test for a key. The parts share one JsonWriter
 * and depend on its position: each helper closes whatever it opens, or the rest of the document
 * would be nested wrongly.
 */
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
  // The first cast that succeeds decides, so the order matters for a class that would match more
  // than one.
  if (auto* s = dynamic_cast<const engine::Sprite*>(&node)) return s->pictureFile();
  if (auto* b = dynamic_cast<const engine::Button*>(&node)) return b->normalFile();
  if (auto* m = dynamic_cast<const engine::PictureMenuItem*>(&node)) return m->normalFile();
  if (auto* p = dynamic_cast<const engine::ProgressBar*>(&node)) return p->sprite().pictureFile();
  return {};
}

void pair(JsonWriter& out, float a, float b) { out.beginArray().value(a).value(b).endArray(); }

// Adds the "globals" key and its object to the object the caller has open.
void writeGlobals(JsonWriter& out) {
  auto field = [&](const char* name, const auto& value) { out.key(name).value(value); };
  // The parameter binds only to an array of exactly seven ints, so a global whose length changes
  // stops compiling here instead of being dumped in part.
  auto ints = [&](const char* name, const int (&values)[7]) {
    out.key(name).beginArray();
    for (int v : values) out.value(v);
    out.endArray();
  };
  // Pointers are written as true when set and false when null; an address would differ between
  // runs and make dumps hard to compare.
  auto handle = [&](const char* name, const void* p) { out.key(name).value(p != nullptr); };
  auto handles = [&](const char* name, Hand_Indication* const (&ps)[12]) {
    out.key(name).beginArray();
    for (auto* p : ps) out.value(p != nullptr);
    out.endArray();
  };
  // Each global is written under its own name, spelled once.
#define SALON_NAMED(global) #global, global
  // The macro expands to two arguments, the name as text and the variable itself: LockManage
  // becomes "LockManage", LockManage. Renaming a global therefore renames its key in the dump.
  out.key("globals").beginObject();
  field(SALON_NAMED(isSelectedLevel));
  field(SALON_NAMED(open_check));
  field(SALON_NAMED(RateUsManage));
  field(SALON_NAMED(StoreiconadX));
  field(SALON_NAMED(StoreiconadY));
  field(SALON_NAMED(LockManage));
  field(SALON_NAMED(Stop_SFX));
  handle(SALON_NAMED(quorvixRewardListener));
  out.key("ResolutionSize");
  pair(out, ResolutionSize.width, ResolutionSize.height);
  field(SALON_NAMED(Device_Resosultion_Height));
  field(SALON_NAMED(IPHONESCALE));
  field(SALON_NAMED(IPHONEHEIGHT));
  field(SALON_NAMED(ISIPHONE));
  field(SALON_NAMED(Nail_Bg_No));
  field(SALON_NAMED(Hand_Color_Tone));
  field(SALON_NAMED(Nail_Shape_No));
  field(SALON_NAMED(Selected_Finger));
  ints(SALON_NAMED(Nail_Full_Pattern_Show));
  ints(SALON_NAMED(Nail_Half_Pattern_Show));
  ints(SALON_NAMED(Nail_Sticker_Show));
  out.key("Nail_Sticker_Position").beginArray();
  for (const auto& p : Nail_Sticker_Position) pair(out, p.x, p.y);
  out.endArray();
  out.key("Apply_All").beginArray();
  for (bool b : Apply_All) out.value(b);
  out.endArray();
  handle(SALON_NAMED(DV_Hand));
  handle(SALON_NAMED(DV_Setting));
  handle(SALON_NAMED(NAV_Hand));
  handle(SALON_NAMED(NF_Hand));
  handle(SALON_NAMED(NF_Setting));
  handles(SALON_NAMED(hnd_View_1_HandSpa));
  handle(SALON_NAMED(stn_View_1_HandSpa));
  handle(SALON_NAMED(hnd_View_2_CreamMake));
  handles(SALON_NAMED(hnd_View_2_FishSpa));
  handle(SALON_NAMED(stn_View_2_FishSpa));
#undef SALON_NAMED
  out.endObject();
}

}  // namespace

std::string nodeType(const engine::Node& node) {
  // typeid on a reference to a polymorphic object gives the class it was created as, not
  // engine::Node.
  const char* mangled = typeid(node).name();
  int status = 0;
  // __cxa_demangle returns memory from malloc, so it has to be released with free and not delete.
  // If it fails, the mangled name is used as it is.
  std::unique_ptr<char, void (*)(void*)> plain(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : mangled;
  // 8 is the length of "engine::". Only a leading prefix is cut, so the game's own classes keep
  // their full name.
  if (name.starts_with("engine::")) name.erase(0, 8);
  return name;
}

// Writes a value and no key, so the writer must stand after a key, as in dumpGame, or inside an
// array, as in the recursion over the children.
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
  // The cast picks one overload of value(); an unsigned long, for instance, fits none of them
  // exactly and the call would be ambiguous.
  out.key("actions").value(static_cast<unsigned long long>(node.numberOfRunningActions()));
  // The rectangle starts at the node's own (0, 0), so the position, scale and rotation of the node
  // and its parents come in through nodeToWorld() alone.
  const engine::Rect local{{0, 0}, node.contentSize()};
  const engine::Rect box = node.nodeToWorld().applyToRect(local);
  // Four numbers in the order x, y, width, height.
  out.key("box").beginArray().value(box.origin.x).value(box.origin.y);
  out.value(box.size.width).value(box.size.height).endArray();
  out.key("text");
  if (auto* l = dynamic_cast<const engine::Label*>(&node)) out.value(l->text());
  else out.null();
  out.key("percentage");
  if (auto* p = dynamic_cast<const engine::PercentageHolder*>(&node)) out.value(p->percentage());
  else out.null();
  out.key("children").beginArray();
  // Recurses once per level of the tree, in the order children() gives.
  for (const auto& child : node.children()) dumpNode(out, *child);
  out.endArray();
  out.endObject();
}

// The document is built whole in memory and returned with a newline at its end, so writing it to a
// file is left to the caller.
std::string dumpGame(engine::Engine& e, double seconds) {
  JsonWriter out;
  out.beginObject();
  out.key("time").value(seconds);
  out.key("scenes").value(static_cast<unsigned long long>(e.scenes().depth()));
  out.key("dispatch").value(e.input().isDispatchEnabled());
  writeGlobals(out);
  out.key("scene");
  // With no running scene the key is still written, as null, and the document stays valid.
  if (const engine::Node* scene = e.scenes().runningScene()) dumpNode(out, *scene);
  else out.null();
  out.endObject();
  return out.text() + "\n";
}

}  // namespace salon::host
