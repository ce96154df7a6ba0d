// The particle descriptions (XML property lists, keys as a particle designer
// writes them) and the white textures they use; the engine tints each
// particle with its colour, so one texture serves every colour.
//
// Bursts emit for a short `duration` at maxParticles / particleLifespan a
// second, so a burst's count is about maxParticles x duration / lifespan.
// The step burst also runs through a path that removes it 1.0 s after it
// starts, so its particles live at most 0.2 + 0.75 s. Continuous effects
// have duration -1. Radial emitters move each particle from maxRadius at its
// birth to minRadius at its death while turning at rotatePerSecond.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/assetgen/draw.h"

namespace assetgen {
namespace {

// Builds the particle family: a property list text for each row of the emitter table, and the
// small textures those rows name. Registration at the foot hands particleAssets() to the
// generator. When called, it turns each row into text with plist(), stores that text in the
// asset's writer and then appends the pictures. Rows and textures are tied together by file name
// alone, so a name in the table must match the one given to picture() exactly.
constexpr int kSrcAlpha = 770;          // GL_SRC_ALPHA
constexpr int kOneMinusSrcAlpha = 771;  // GL_ONE_MINUS_SRC_ALPHA

// These numbers go into the file as they are, through integer(), so they belong to the file
// format: renumbering them would change what existing effects mean.
enum PositionType { kFree = 0, kRelative = 1, kGrouped = 2 };

// Channels are fractions from 0 to 1. The same struct holds a colour or the spread around one, so
// its all-zero default means no variation.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

// One row of the table. Rows use designated initialisers, which C++ accepts only in declaration
// order, so moving a field here means moving it in the rows too. A field that a row leaves out
// keeps the default below. The three names have no default and must be given, because plist()
// builds strings from them.
struct Emitter {
  const char* file;
  const char* what;
  const char* texture;
  int maxParticles = 50;
  double duration = -1;
  int emitterType = 0;  // 0 gravity, 1 radial
  double lifespan = 1, lifespanVariance = 0;
  // Degrees, anticlockwise from the right: the default 90 shoots upwards, the dryer's 0 goes
  // sideways and the trailing sparkles' 270 falls. A variance of 180 covers the full circle, which
  // is how the ring and pop bursts spread every way.
  double angle = 90, angleVariance = 0;
  double speed = 100, speedVariance = 0;
  // Positive y pulls upwards, so the hearts' 60 keeps them floating, while the fountain's -420
  // brings its stars back down.
  double gravityx = 0, gravityy = 0;
  double radialAcceleration = 0, radialAccelVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelVariance = 0;
  double startSize = 32, startSizeVariance = 0;
  double finishSize = 32, finishSizeVariance = 0;
  // By default a particle fades from opaque white to transparent white. Braces in a row replace
  // the whole colour, not single channels, so a row must give all four: a missing alpha would
  // become 0, not the default seen here.
  Rgba start{1, 1, 1, 1}, startVariance{}, finish{1, 1, 1, 0}, finishVariance{};
  double positionVariancex = 0, positionVariancey = 0;
  double rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  int positionType = kFree;
  // These reach the file only when emitterType is 1; on a gravity row they have no effect. Max and
  // min mean birth and death, not larger and smaller: dogIsClean goes from 15 to 210, which makes
  // its bubbles move outwards.
  double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, rotatePerSecond = 0,
         rotatePerSecondVariance = 0;
};

// Numbers print with the stream's default six significant digits, so 0.15 stays 0.15 and 230
// appears without a decimal point, still inside a real tag.
void real(std::ostringstream& o, const char* key, double v) {
  o << "  <key>" << key << "</key>\n  <real>" << v << "</real>\n";
}

void integer(std::ostringstream& o, const char* key, int v) {
  o << "  <key>" << key << "</key>\n  <integer>" << v << "</integer>\n";
}

// Adds the four channel names to the prefix: "startColor" gives startColorRed to startColorAlpha,
// and "startColorVariance" gives startColorVarianceRed and so on. Each joined string lives until
// its call to real() ends, so the pointer from c_str() stays valid long enough.
void colour(std::ostringstream& o, const char* prefix, const Rgba& c) {
  const std::string p = prefix;
  real(o, (p + "Red").c_str(), c.r);
  real(o, (p + "Green").c_str(), c.g);
  real(o, (p + "Blue").c_str(), c.b);
  real(o, (p + "Alpha").c_str(), c.a);
}

// Writes every key even when its value is a default, apart from the radius block, so the file
// doesn't lean on a reader's own defaults. Strings go in unescaped, so file and texture names must
// not contain XML special characters such as & or <.
std::string plist(const Emitter& e) {
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  // The name is the file name up to its first dot: in "Tool_Complete.plist" the dot is at index
  // 13, so 13 characters are kept, giving "Tool_Complete". The file name must contain a dot, since
  // the position found is used directly as a length.
  o << "  <key>configName</key>\n  <string>" << std::string(e.file, std::string(e.file).find('.'))
    << "</string>\n";
  integer(o, "maxParticles", e.maxParticles);
  real(o, "duration", e.duration);
  integer(o, "emitterType", e.emitterType);
  real(o, "particleLifespan", e.lifespan);
  real(o, "particleLifespanVariance", e.lifespanVariance);
  real(o, "angle", e.angle);
  real(o, "angleVariance", e.angleVariance);
  real(o, "speed", e.speed);
  real(o, "speedVariance", e.speedVariance);
  real(o, "gravityx", e.gravityx);
  real(o, "gravityy", e.gravityy);
  real(o, "radialAcceleration", e.radialAcceleration);
  real(o, "radialAccelVariance", e.radialAccelVariance);
  real(o, "tangentialAcceleration", e.tangentialAcceleration);
  real(o, "tangentialAccelVariance", e.tangentialAccelVariance);
  real(o, "startParticleSize", e.startSize);
  real(o, "startParticleSizeVariance", e.startSizeVariance);
  real(o, "finishParticleSize", e.finishSize);
  real(o, "finishParticleSizeVariance", e.finishSizeVariance);
  colour(o, "startColor", e.start);
  colour(o, "startColorVariance", e.startVariance);
  colour(o, "finishColor", e.finish);
  colour(o, "finishColorVariance", e.finishVariance);
  // The source stays at zero and a row only spreads births around it: the fountain's 320 scatters
  // them up to 320 to either side.
  real(o, "sourcePositionx", 0);
  real(o, "sourcePositiony", 0);
  real(o, "sourcePositionVariancex", e.positionVariancex);
  real(o, "sourcePositionVariancey", e.positionVariancey);
  real(o, "rotationStart", 0);
  real(o, "rotationStartVariance", e.rotationStartVariance);
  real(o, "rotationEnd", e.rotationEnd);
  real(o, "rotationEndVariance", e.rotationEndVariance);
  integer(o, "positionType", e.positionType);
  // Only this block depends on the type. The gravity keys above are written for radial emitters as
  // well, which is why dogIsClean sets its speed to 0 rather than leaving the default 100 in its
  // file.
  if (e.emitterType == 1) {
    real(o, "maxRadius", e.maxRadius);
    real(o, "maxRadiusVariance", e.maxRadiusVariance);
    real(o, "minRadius", e.minRadius);
    real(o, "rotatePerSecond", e.rotatePerSecond);
    real(o, "rotatePerSecondVariance", e.rotatePerSecondVariance);
  }
  // Ordinary alpha blending: a particle covers the background in proportion to its alpha, and at
  // alpha 0 leaves it unchanged. Overlapping particles therefore don't add up towards white as
  // they would with additive blending.
  integer(o, "blendFuncSource", kSrcAlpha);
  integer(o, "blendFuncDestination", kOneMinusSrcAlpha);
  o << "  <key>textureFileName</key>\n  <string>" << e.texture << "</string>\n";
  o << "</dict>\n</plist>\n";
  return o.str();
}

// Rows that set a duration are bursts; the others run on. By the rule at the top, Tool_Complete
// emits about 90 x 0.2 / 0.6 = 30 stars and ALL_IN_ONE_3 about 300 x 1.0 / 2.4 = 125. Raising a
// lifespan thus thins a burst unless maxParticles rises with it. It also lengthens the effect: the
// fountain's last star can die 1.0 + 2.4 + 0.6 = 4.0 s after the start.
const Emitter kEmitters[] = {
    {.file = "Tool_Complete.plist", .what = "step done: a quick ring of golden stars",
     .texture = "Particle_Star.png", .maxParticles = 90, .duration = 0.2, .lifespan = 0.6,
     .lifespanVariance = 0.15, .angleVariance = 180, .speed = 230, .speedVariance = 80,
     .gravityy = -150, .radialAcceleration = -90, .startSize = 38, .startSizeVariance = 14,
     .finishSize = 10, .finishSizeVariance = 4, .start = {1, 0.86, 0.3, 1},
     .startVariance = {0, 0.12, 0.3, 0}, .finish = {1, 0.55, 0.85, 0},
     .positionVariancex = 12, .positionVariancey = 12, .rotationStartVariance = 180,
     .rotationEnd = 180, .rotationEndVariance = 180},
    {.file = "ALL_IN_ONE_3.plist", .what = "activity done: a big fountain of coloured stars",
     .texture = "Particle_Star.png", .maxParticles = 300, .duration = 1.0, .lifespan = 2.4,
     .lifespanVariance = 0.6, .angleVariance = 35, .speed = 650, .speedVariance = 180,
     .gravityy = -420, .startSize = 50, .startSizeVariance = 20, .finishSize = 26,
     .finishSizeVariance = 10, .start = {0.85, 0.55, 0.6, 1}, .startVariance = {0.15, 0.45, 0.4, 0},
     .finish = {1, 1, 1, 0.1}, .positionVariancex = 320, .rotationStartVariance = 180,
     .rotationEnd = 360, .rotationEndVariance = 360},
    {.file = "heartsSuccess.plist", .what = "item unlocked: pink hearts floating up",
     .texture = "Particle_Heart.png", .maxParticles = 80, .duration = 0.4, .lifespan = 1.6,
     .lifespanVariance = 0.4, .angleVariance = 50, .speed = 170, .speedVariance = 60, .gravityy = 60,
     .startSize = 52, .startSizeVariance = 16, .finishSize = 30, .finishSizeVariance = 8,
     .start = {1, 0.35, 0.55, 1}, .startVariance = {0, 0.15, 0.15, 0}, .finish = {1, 0.6, 0.8, 0},
     .positionVariancex = 30, .positionVariancey = 20, .rotationStartVariance = 15,
     .rotationEndVariance = 25},
    {.file = "dogIsClean.plist", .what = "tool done: shiny bubbles swirling outwards",
     .texture = "Particle_Bubble.png", .maxParticles = 70, .duration = 0.25, .emitterType = 1,
     .lifespan = 1.0, .lifespanVariance = 0.2, .angle = 0, .angleVariance = 180, .speed = 0,
     .startSize = 44, .startSizeVariance = 16, .finishSize = 22, .finishSizeVariance = 8,
     .start = {0.75, 0.92, 1, 1}, .startVariance = {0.2, 0.08, 0, 0}, .finish = {1, 1, 1, 0},
     .maxRadius = 15, .maxRadiusVariance = 10, .minRadius = 210, .rotatePerSecond = 160,
     .rotatePerSecondVariance = 60},
    {.file = "play_particle.plist", .what = "play pressed: a pop of bright stars",
     .texture = "Particle_Star.png", .maxParticles = 150, .duration = 0.25, .lifespan = 1.0,
     .lifespanVariance = 0.3, .angleVariance = 180, .speed = 380, .speedVariance = 120,
     .gravityy = -350, .startSize = 42, .startSizeVariance = 16, .finishSize = 12,
     .start = {1, 0.85, 0.3, 1}, .startVariance = {0, 0.15, 0.5, 0}, .finish = {1, 0.4, 0.8, 0},
     .positionVariancex = 40, .positionVariancey = 40, .rotationStartVariance = 180,
     .rotationEnd = 270, .rotationEndVariance = 90},
    {.file = "bubbleBath.plist", .what = "foam bubbles rising from the hand bowl",
     .texture = "Particle_Bubble.png", .maxParticles = 40, .lifespan = 2.0, .lifespanVariance = 0.6,
     .angleVariance = 25, .speed = 50, .speedVariance = 20, .gravityy = 25, .startSize = 34,
     .startSizeVariance = 14, .finishSize = 42, .finishSizeVariance = 10,
     .start = {1, 1, 1, 0.9}, .startVariance = {0.1, 0.05, 0, 0.1}, .finish = {0.85, 0.95, 1, 0},
     .positionVariancex = 170, .positionVariancey = 20},
    {.file = "V2_Bowl_Water_Bubble.plist", .what = "bubbles rising in the fish bowl",
     .texture = "Particle_Bubble.png", .maxParticles = 30, .lifespan = 2.2, .lifespanVariance = 0.5,
     .angleVariance = 15, .speed = 60, .speedVariance = 20, .gravityy = 20, .startSize = 26,
     .startSizeVariance = 10, .finishSize = 32, .finishSizeVariance = 8,
     .start = {0.9, 0.97, 1, 0.9}, .finish = {0.8, 0.95, 1, 0}, .positionVariancex = 160,
     .positionVariancey = 10},
    {.file = "V2_Fish_Water_Bubble.plist", .what = "little bubbles from a fish",
     .texture = "Particle_Bubble.png", .maxParticles = 8, .lifespan = 1.6, .lifespanVariance = 0.4,
     .angleVariance = 15, .speed = 45, .speedVariance = 15, .gravityx = 10, .gravityy = 20,
     .startSize = 14, .startSizeVariance = 6, .finishSize = 20, .finishSizeVariance = 4,
     .start = {0.9, 0.97, 1, 0.95}, .finish = {0.85, 0.95, 1, 0}, .positionVariancex = 3,
     .positionVariancey = 3},
    {.file = "Smoke_Bottle.plist", .what = "soft white mist round the wind cup",
     .texture = "Particle_Puff.png", .maxParticles = 30, .lifespan = 1.2, .lifespanVariance = 0.3,
     .angleVariance = 60, .speed = 25, .speedVariance = 10, .gravityy = 15, .startSize = 40,
     .startSizeVariance = 12, .finishSize = 90, .finishSizeVariance = 20,
     .start = {0.95, 0.95, 1, 0.5}, .startVariance = {0.05, 0.05, 0, 0.1}, .finish = {1, 1, 1, 0},
     .positionVariancex = 25, .positionVariancey = 10, .rotationStartVariance = 180,
     .rotationEndVariance = 180, .positionType = kGrouped},
    {.file = "Smoke_UP.plist", .what = "mist rising from the wind cup",
     .texture = "Particle_Puff.png", .maxParticles = 40, .lifespan = 1.5, .lifespanVariance = 0.4,
     .angleVariance = 12, .speed = 90, .speedVariance = 25, .gravityy = 30, .startSize = 30,
     .startSizeVariance = 10, .finishSize = 80, .finishSizeVariance = 20,
     .start = {0.95, 0.95, 1, 0.55}, .finish = {1, 1, 1, 0}, .positionVariancex = 10,
     .positionVariancey = 5, .rotationStartVariance = 180, .rotationEndVariance = 180,
     .positionType = kRelative},
    {.file = "DryerParticle.plist", .what = "warm air streaming from the dryer's nozzle",
     .texture = "Particle_Dot.png", .maxParticles = 60, .lifespan = 0.45, .lifespanVariance = 0.1,
     .angle = 0, .angleVariance = 12, .speed = 420, .speedVariance = 80, .startSize = 18,
     .startSizeVariance = 8, .finishSize = 36, .finishSizeVariance = 10,
     .start = {0.8, 0.93, 1, 0.75}, .startVariance = {0.1, 0.05, 0, 0.1}, .finish = {1, 1, 1, 0},
     .positionVariancey = 8, .positionType = kGrouped},
    {.file = "wandFollowerRed.plist", .what = "red sparkles trailing the tool",
     .texture = "Particle_Star.png", .maxParticles = 70, .lifespan = 0.7, .lifespanVariance = 0.25,
     .angle = 270, .angleVariance = 40, .speed = 40, .speedVariance = 20, .gravityy = -60,
     .startSize = 28, .startSizeVariance = 10, .finishSize = 6, .start = {1, 0.3, 0.35, 1},
     .startVariance = {0, 0.2, 0.2, 0}, .finish = {1, 0.7, 0.7, 0}, .positionVariancex = 20,
     .positionVariancey = 20, .rotationStartVariance = 180, .rotationEnd = 180},
    {.file = "wandFollowerPurple.plist", .what = "purple sparkles trailing the tool",
     .texture = "Particle_Star.png", .maxParticles = 70, .lifespan = 0.7, .lifespanVariance = 0.25,
     .angle = 270, .angleVariance = 40, .speed = 40, .speedVariance = 20, .gravityy = -60,
     .startSize = 28, .startSizeVariance = 10, .finishSize = 6, .start = {0.7, 0.35, 1, 1},
     .startVariance = {0.1, 0.15, 0, 0}, .finish = {0.9, 0.7, 1, 0}, .positionVariancex = 20,
     .positionVariancey = 20, .rotationStartVariance = 180, .rotationEnd = 180},
};

// ---- Textures: white, so that the particle colours tint them.

void starTexture(Canvas& c) {
  // The glow goes first so that the solid star lies on top. It reaches alpha 0 at radius 32, the
  // edge of the 64 x 64 canvas, so no square border shows.
  cairo_t* cr = c.cr();
  ellipse(cr, 32, 32, 32, 32);
  fillRadial(cr, c.centre(), 32, withAlpha(kWhite, 0.55), withAlpha(kWhite, 0));
  star(cr, 32, 33, 27, 12, 5);
  fill(cr, kWhite);
}

void heartTexture(Canvas& c) {
  // The larger heart is a neutral light grey, about 91% of white, and the smaller white one leaves
  // it showing as a rim. Tinted, the rim becomes a slightly darker shade of the same hue; a
  // coloured grey would shift it.
  cairo_t* cr = c.cr();
  heart(cr, 32, 34, 56);
  fill(cr, rgb(0xe8e8e8));
  heart(cr, 32, 33, 48);
  fill(cr, kWhite);
  gloss(cr, 21, 22, 7, 5, 0.9);
}

void bubbleTexture(Canvas& c) {
  // The body is nearly clear in the middle and denser towards the rim, so the background shows
  // through. The ring, 3 wide at radius 28, reaches 29.5 and stays inside the canvas's 32.
  cairo_t* cr = c.cr();
  ellipse(cr, 32, 32, 29, 29);
  fillRadial(cr, c.centre(), 30, withAlpha(kWhite, 0.12), withAlpha(kWhite, 0.45));
  ellipse(cr, 32, 32, 28, 28);
  stroke(cr, withAlpha(kWhite, 0.95), 3);
  gloss(cr, 22, 21, 8, 5, 0.95);
}

void puffTexture(Canvas& c) {
  // The alpha here combines with the particle's own: Smoke_Bottle starts at about 0.5, so a puff's
  // middle is only about 0.45 opaque.
  ellipse(c.cr(), 32, 32, 32, 32);
  fillRadial(c.cr(), c.centre(), 32, withAlpha(kWhite, 0.9), withAlpha(kWhite, 0));
}

void dotTexture(Canvas& c) {
  // Drawn for a 32 x 32 canvas, hence the centre at 16. The gradient's centre follows the canvas
  // but the ellipses use fixed numbers, so a new size in particleAssets() needs new numbers here.
  cairo_t* cr = c.cr();
  ellipse(cr, 16, 16, 16, 16);
  fillRadial(cr, c.centre(), 16, withAlpha(kWhite, 1), withAlpha(kWhite, 0));
  ellipse(cr, 16, 16, 5, 5);
  fill(cr, kWhite);
}

AssetList particleAssets() {
  AssetList list;
  for (const Emitter& e : kEmitters) {
    // A property list has no picture size, so width and height are 0. The writer starts empty and
    // is filled in next.
    Asset a{e.file, AssetKind::Particles, e.what, 0, 0, {}};
    // The text is built now and held by value, so the writer depends on neither the loop variable
    // nor the table when it runs later, possibly on another thread.
    a.make = [text = plist(e)](const std::filesystem::path& target) {
      // Binary mode keeps each newline a single byte on every platform, so the same row gives the
      // same file. An existing file is replaced. If the target can't be opened, nothing is written
      // and the writer returns false.
      std::ofstream out(target, std::ios::binary);
      out << text;
      return out.good();
    };
    list.push_back(std::move(a));
  }
  // The sizes must suit the fixed coordinates in the drawing functions above, and the names are
  // the ones the rows give as their texture.
  list.push_back(picture("Particle_Star.png", "particle: a glowing star (white, tinted)", 64, 64,
                         &starTexture));
  list.push_back(picture("Particle_Heart.png", "particle: a heart (white, tinted)", 64, 64,
                         &heartTexture));
  list.push_back(picture("Particle_Bubble.png", "particle: a soap bubble", 64, 64, &bubbleTexture));
  list.push_back(picture("Particle_Puff.png", "particle: a soft puff of mist", 64, 64, &puffTexture));
  list.push_back(picture("Particle_Dot.png", "particle: a soft dot of air", 32, 32, &dotTexture));
  return list;
}

// Nothing reads this value; it exists so that its initialiser runs before main and adds the
// family. The object file must therefore be linked in directly: a linker may drop it from a static
// library, as nothing refers to it, and the family would vanish without an error.
const bool registered = registerFamily("particles", &particleAssets);

}  // namespace
}  // namespace assetgen
