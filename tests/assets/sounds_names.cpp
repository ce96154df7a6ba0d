/*
 * Supplies the names of the sounds the assets must contain, as one table registered under the
 * family "sounds". Static initialisation hands registerTable a pointer to the function, not a
 * finished table, so the list is built when a test calls it. The entries carry a name and no size,
 * since width and height apply to pictures.
 */
#include "tests/assets/expected.h"

namespace assets_test {
namespace {

// Names are joined to the asset folder as written, so spaces, capitals and odd spellings are part
// of them: another spelling here would name another file.
NameTable soundNames() {
  return {
      // Music and the spoken lines.
      {"LEVEL SCREEN MUSIC.mp3"},
      {"Appriciation_awesome.mp3"},
      {"Appriciation_New_Excellent.mp3"},
      {"Appriciation_New_beautiful.mp3"},
      {"Appriciation_New_owsomegreat_look.mp3"},
      {"Appriciation_New_perfect.mp3"},
      {"Appriciation_New_Vary_Good.mp3"},
      {"Appriciation_New_Well_Done.mp3"},
      {"ouch.mp3"},
      // Taps, panels and celebrations.
      {"button_press.mp3"},
      {"button_tap_new.mp3"},
      {"button_sound.mp3"},
      {"button_touch123k.mp3"},
      {"otherbutton.mp3"},
      {"tap_item.mp3"},
      {"Button_Scale.mp3"},
      {"tool_pick_up.mp3"},
      {"Panel_Entry.mp3"},
      {"Tool_Exit.mp3"},
      {"Popup_close.mp3"},
      {"Sparkle_SFx.mp3"},
      {"fix_success.mp3"},
      {"character give star.mp3"},
      {"View_Complete_Sfx.mp3"},
      // The tools.
      {"water_bowl.mp3"},
      {"bubbling sound.mp3"},
      {"Bowldrop2.mp3"},
      {"MIx_stir.mp3"},
      {"Fillt_jar.mp3"},
      {"close_bottle_lid.mp3"},
      {"Fish_eat_carrot.mp3"},
      {"MP_towel rub.mp3"},
      {"cream apply.mp3"},
      {"creamrubbing.mp3"},
      {"Nailpolish_remover.mp3"},
      {"nail_clipper.mp3"},
      {"nail_Yellowbrush.mp3"},
      {"Nail_Polish_RUB.mp3"},
      {"Sticker_Pick.mp3"},
      {"Sticker_Puct.mp3"},
      {"injection.mp3"},
      {"na_windcup.mp3"},
      {"na_stress_ball.mp3"},
      {"dryer.mp3"},
      {"clock_ticking.mp3"},
  };
}

const bool registered = registerTable("sounds", &soundNames);

}  // namespace
}  // namespace assets_test
