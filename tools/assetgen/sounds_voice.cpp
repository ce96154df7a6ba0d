// The spoken lines: seven praise lines, one of which the game picks at random
// after each finished step, and the "ouch" of the injection. Festival's
// output is the same for the same text and settings, so the files are too.

#include "tools/assetgen/sounds_encode.h"

namespace assetgen {
namespace {

// A warm young woman's voice lifted two semitones, brighter and friendlier,
// and slower than she speaks, so that a small child catches the word;
// the "ouch" a little higher still, a startled cry.
const Voice kPraise{0.7, 2};
const Voice kOuch{0.9, 3};

AssetList voiceSounds() {
  return {
      spokenAsset("Appriciation_awesome.mp3", "Awesome!", kPraise),
      spokenAsset("Appriciation_New_Excellent.mp3", "Excellent!", kPraise),
      spokenAsset("Appriciation_New_beautiful.mp3", "Beautiful!", kPraise),
      spokenAsset("Appriciation_New_owsomegreat_look.mp3", "Awesome! Great look!", kPraise),
      spokenAsset("Appriciation_New_perfect.mp3", "Perfect!", kPraise),
      spokenAsset("Appriciation_New_Vary_Good.mp3", "Very good!", kPraise),
      spokenAsset("Appriciation_New_Well_Done.mp3", "Well done!", kPraise),
      spokenAsset("ouch.mp3", "Ouch!", kOuch),
  };
}

const bool registered = registerFamily("sounds_voice", &voiceSounds);

}  // namespace
}  // namespace assetgen
