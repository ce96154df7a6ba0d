/*
 * Plays one piece of music and up to 32 overlapping effects through SDL2_mixer. The constructor
 * decides once whether there is a device; without one, playing and stopping do nothing and
 * playEffect returns 0. Music is loaded anew for each playMusic, while effects go through a cache
 * that end() empties. The music volume passes through applyMusicVolume, which combines the game's
 * level with the player's switch.
 */
#include "host/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace salon::host {

namespace {

constexpr int kChannels = 32;

std::string assetPath(const std::string& file) {
  const engine::Files* files = engine::Engine::current().services().files;
  return files ? files->assetPath(file) : std::string();
}

int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 128)); }

}  // namespace

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::logf("audio: no device (%s)", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  // Ids start at 1, so 0 marks a channel that has played nothing and also serves as the "no sound"
  // answer of playEffect.
  channelOwner_.assign(kChannels, 0);
}

MixerAudio::~MixerAudio() {
  // Runs before Mix_CloseAudio, because music and chunks have to be freed while the mixer is still
  // open.
  end();
  if (!open_) return;
  Mix_CloseAudio();
  Mix_Quit();
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
  if (!open_) return;
  stopMusic();
  const std::string path = assetPath(file);
  if (path.empty()) return;
  music_ = Mix_LoadMUS(path.c_str());
  if (music_) Mix_PlayMusic(music_, loop ? -1 : 1);
  applyMusicVolume();
}

void MixerAudio::stopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void MixerAudio::pauseMusic() {
  if (open_) Mix_PauseMusic();
}

void MixerAudio::resumeMusic() {
  if (open_) Mix_ResumeMusic();
}

void MixerAudio::setMusicVolume(float volume) {
  gameMusicVolume_ = volume;
  applyMusicVolume();
}

void MixerAudio::applyMusicVolume() {
  // The game's level stays in gameMusicVolume_ while the switch is off, so switching on brings
  // back the latest level asked for.
  if (open_) Mix_VolumeMusic(musicOn_ ? mixVolume(gameMusicVolume_) : 0);
}

void MixerAudio::setMusicOn(bool on) {
  musicOn_ = on;
  applyMusicVolume();
}

void MixerAudio::setEffectsOn(bool on) {
  // The master volume scales on top of each channel's own, so the gains set in playEffect survive
  // switching off and on.
  if (open_) Mix_MasterVolume(on ? MIX_MAX_VOLUME : 0);
}

// Paused music still counts as playing.
bool MixerAudio::isMusicPlaying() const { return open_ && music_ && Mix_PlayingMusic() != 0; }

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
  if (const auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  const std::string path = assetPath(file);
  Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
  chunks_[file] = c;  // a missing file is remembered too: asked for again, it stays silent
  return c;
}

// The unnamed float is the pitch, which is ignored here.
engine::EffectId MixerAudio::playEffect(const std::string& file, bool loop, float, float pan,
                                        float gain) {
  if (!open_) return 0;
  Mix_Chunk* c = chunk(file);
  if (!c) return 0;
  // -1 takes a free channel; with all 32 busy the call fails and the new sound is dropped. The
  // loop count means extra repeats, so 0 plays once.
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  Mix_Volume(channel, mixVolume(gain));
  // Maps pan from -1..1 to the right side's share: 0 gives 127 on both sides, -1 gives 254 left
  // and 0 right.
  const float right = std::clamp((pan + 1) / 2, 0.0f, 1.0f);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(254 * (1 - right))),
                 static_cast<Uint8>(std::lround(254 * right)));
  channelOwner_[static_cast<std::size_t>(channel)] = nextId_;
  return nextId_++;
}

void MixerAudio::stopEffect(engine::EffectId id) {
  if (!open_ || id == 0) return;
  // Owners are not cleared when a sound ends, hence the Mix_Playing test; it is also true for a
  // paused channel, so a paused effect can be stopped.
  for (int ch = 0; ch < kChannels; ++ch)
    if (channelOwner_[static_cast<std::size_t>(ch)] == id && Mix_Playing(ch)) Mix_HaltChannel(ch);
}

void MixerAudio::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerAudio::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void MixerAudio::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void MixerAudio::end() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  stopMusic();
  for (auto& [file, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  // Without this a second end(), such as the destructor's, would free the same chunks again.
  chunks_.clear();
}

}  // namespace salon::host
