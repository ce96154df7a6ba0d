/*
 * Defines the variables the screens share and the one function that restores them. Each starting
 * value is written twice, at the definition and in resetGameGlobals, so a changed or added
 * variable needs both places edited.
 */
#include "game/shell/Globals.h"

#include <algorithm>

int isSelectedLevel = 1;
// The popup's constructor sets this to 1 and its yes and no answers set it to 0; openOn refuses
// while it is not 0.
int open_check = 0;
bool RateUsManage = false;
float StoreiconadX = 0;
float StoreiconadY = 0;
bool LockManage = false;
int Stop_SFX = 0;
QuorvixRewardListener* quorvixRewardListener = nullptr;

engine::Size ResolutionSize{0, 0};
// Stays 0 until launch reads the frame; GetBannerHeight leaves a layer's scale alone while it is
// 0.
float Device_Resosultion_Height = 0;
float IPHONESCALE = 1.0f;
float IPHONEHEIGHT = 0;
bool ISIPHONE = false;

int Nail_Bg_No = 1;
int Hand_Color_Tone = 1;
int Nail_Shape_No = 1;
int Selected_Finger = 1;
int Nail_Full_Pattern_Show[7] = {};
int Nail_Half_Pattern_Show[7] = {};
int Nail_Sticker_Show[7] = {};
engine::Vec2 Nail_Sticker_Position[7] = {};
bool Apply_All[7] = {};

Hand_Indication* DV_Hand = nullptr;
NA_Setting_Panal* DV_Setting = nullptr;
Hand_Indication* NAV_Hand = nullptr;
Hand_Indication* NF_Hand = nullptr;
NA_Setting_Panal* NF_Setting = nullptr;
Hand_Indication* hnd_View_1_HandSpa[12] = {};
NA_Setting_Panal* stn_View_1_HandSpa = nullptr;
Hand_Indication* hnd_View_2_CreamMake = nullptr;
Hand_Indication* hnd_View_2_FishSpa[12] = {};
NA_Setting_Panal* stn_View_2_FishSpa = nullptr;

void resetGameGlobals() {
  isSelectedLevel = 1;
  open_check = 0;
  RateUsManage = false;
  StoreiconadX = StoreiconadY = 0;
  LockManage = false;
  Stop_SFX = 0;
  quorvixRewardListener = nullptr;

  ResolutionSize = {0, 0};
  Device_Resosultion_Height = 0;
  IPHONESCALE = 1.0f;
  IPHONEHEIGHT = 0;
  ISIPHONE = false;

  Nail_Bg_No = Hand_Color_Tone = Nail_Shape_No = Selected_Finger = 1;
  // The fill takes its length from the array type, so resizing an array needs no change here.
  std::ranges::fill(Nail_Full_Pattern_Show, 0);
  std::ranges::fill(Nail_Half_Pattern_Show, 0);
  std::ranges::fill(Nail_Sticker_Show, 0);
  std::ranges::fill(Nail_Sticker_Position, engine::Vec2{});
  std::ranges::fill(Apply_All, false);

  // Only the handles are cleared. The layers and panels belong to their activity, so nothing is
  // deleted here.
  DV_Hand = NAV_Hand = NF_Hand = hnd_View_2_CreamMake = nullptr;
  DV_Setting = NF_Setting = stn_View_1_HandSpa = stn_View_2_FishSpa = nullptr;
  std::ranges::fill(hnd_View_1_HandSpa, nullptr);
  std::ranges::fill(hnd_View_2_FishSpa, nullptr);
}
