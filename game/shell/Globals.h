#pragma once
// The game-wide variables: plain globals shared by the screens, touched only
// on the main thread. Their initial values are those at library load; no
// screen resets them as a whole (each resets what it needs when it is built).
//
// The handles are non-owning: the hint layers and control panels they point
// at are children of their activity and die with it, and each handle is only
// used while that activity lives.

#include "engine/core/geometry.h"

class Hand_Indication;
class NA_Setting_Panal;
class QuorvixRewardListener;

// ---- Navigation and host flags ----

/// The activity being played or about to be: 1 hand spa, 2 fish spa, 3 nail art, 4 dress-up.
extern int isSelectedLevel;
/// 1 while the exit confirmation popup is open.
extern int open_check;
/// The rating prompt may be offered (set from the second completed splash on).
extern bool RateUsManage;
/// Design position of the loading screen's icon advert.
extern float StoreiconadX;
extern float StoreiconadY;
/// A rewarded video has become available; never reset.
extern bool LockManage;
/// Effect id of the praise line started last (0 before the first).
extern int Stop_SFX;
/// The one receiver of rewarded-video results, or null. Not owned.
extern QuorvixRewardListener* quorvixRewardListener;

// ---- Device layout (set at launch; the last three are always neutral) ----

/// The device frame size in pixels, read at launch.
extern engine::Size ResolutionSize;
/// The frame height in pixels; turns the banner height into a fraction of the screen.
extern float Device_Resosultion_Height;
/// Scale some screens apply to their layer or content; always 1.0.
extern float IPHONESCALE;
/// Offset some screens add to panel, button and title positions; always 0.
extern float IPHONEHEIGHT;
/// Phone flag read by the nail painting's stroke smoothing; always false.
extern bool ISIPHONE;

// ---- Nail design state (indices are finger numbers, 1 to 5 used) ----

extern int Nail_Bg_No;
extern int Hand_Color_Tone;
extern int Nail_Shape_No;
extern int Selected_Finger;
extern int Nail_Full_Pattern_Show[7];
extern int Nail_Half_Pattern_Show[7];
extern int Nail_Sticker_Show[7];
extern engine::Vec2 Nail_Sticker_Position[7];
extern bool Apply_All[7];

// ---- Per-screen handles (non-owning) ----

extern Hand_Indication* DV_Hand;
extern NA_Setting_Panal* DV_Setting;
extern Hand_Indication* NAV_Hand;
extern Hand_Indication* NF_Hand;
extern NA_Setting_Panal* NF_Setting;
/// Entries 1 to 10 are filled by the hand spa; 0 and 11 stay null.
extern Hand_Indication* hnd_View_1_HandSpa[12];
extern NA_Setting_Panal* stn_View_1_HandSpa;
extern Hand_Indication* hnd_View_2_CreamMake;
/// Entries 1 to 10 are filled by the fish spa; 0 and 11 stay null.
extern Hand_Indication* hnd_View_2_FishSpa[12];
extern NA_Setting_Panal* stn_View_2_FishSpa;

/// Puts every game-wide variable back to its value at library load. Only a fresh load
/// does this (a host that restarts the library in one process, each game test); the
/// game itself never resets them as a whole.
void resetGameGlobals();
