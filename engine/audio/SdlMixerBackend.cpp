/*
 * Plays sound through SDL_mixer. create returns an object even when no device opens; open_ then
 * stays false and the calls do nothing. Playing and preloading share music() and chunk(), which
 * load a file on first use and cache it by path until the destructor frees it. reported_ limits
 * the log to one message per path, however often a bad file is requested.
 */
#include "audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {

// stat succeeds for directories and sockets as well as plain files, which the checks below need.
bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A sound card, or a sound server that mixes for one, is there to be opened. Without either, asking
// ALSA for its default device only fills stderr with its complaints.
bool soundDeviceLikely() {
    if (exists("/dev/snd")) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime &&
           (exists(std::string(runtime) + "/pulse/native") || exists(std::string(runtime) + "/pipewire-0"));
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::create() {
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // If the program has already started SDL audio, it is used as it is and initedSubsystem_ stays
    // false, so the destructor leaves it running.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        const char* chosen = std::getenv("SDL_AUDIODRIVER");
        if ((!chosen || !*chosen) && !soundDeviceLikely()) {
            logDebug("audio: no sound card; playing on the dummy device");
            // Must come before SDL_InitSubSystem, which reads the variable. The final 1 allows
            // overwriting, needed when the variable exists but is empty; a driver the user named
            // never gets here.
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("audio: no audio device (%s); sound is off", SDL_GetError());
            return backend;
        }
        backend->initedSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // No sound card: play on SDL's dummy device, so tracks still load, run and end.
        log("audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
            return backend;
    }
    // Up to 16 effects can sound at once.
    Mix_AllocateChannels(16);
    backend->open_ = true;
    return backend;
}

// Playback halts before the sounds are freed, and they are freed before the mixer closes. If open_
// is false both caches are empty, because nothing is loaded without a device. The subsystem goes
// last, and only if create started it.
SdlMixerBackend::~SdlMixerBackend() {
    if (open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    for (auto& entry : music_) Mix_FreeMusic(entry.second);
    for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::present(const std::string& path) {
    if (FileUtils::exists(path)) return true;
    // insert reports true only the first time a path is added, so the message appears once. The
    // failure itself isn't cached: a file that turns up later is loaded on the next request.
    if (reported_.insert(path).second) Log::missingFile(path);
    return false;
}

// Returns null without a device or a usable file. The cache owns the result, so callers must not
// free it.
Mix_Music* SdlMixerBackend::music(const std::string& path) {
    if (!open_) return nullptr;
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    if (!present(path)) return nullptr;
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (!m) {
        if (reported_.insert(path).second) log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    music_[path] = m;
    return m;
}

// Works like music(), but one chunk can sound on several channels at the same time.
Mix_Chunk* SdlMixerBackend::chunk(const std::string& path) {
    if (!open_) return nullptr;
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    if (!present(path)) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        if (reported_.insert(path).second) log("audio: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

void SdlMixerBackend::preloadMusic(const std::string& path) {
    music(path);
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    if (!m) {
        if (open_) Mix_HaltMusic();  // the old track does not go on in place of a missing one
        return;
    }
    // Mix_PlayMusic counts whole plays, with -1 for endless. Mix_PlayChannel counts repeats
    // instead, so playEffect passes 0 to play once.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void SdlMixerBackend::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlMixerBackend::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerBackend::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlMixerBackend::isMusicPlaying() const {
    // SDL_mixer still reports paused music as playing, hence the second check.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerBackend::preloadEffect(const std::string& path) {
    chunk(path);
}

void SdlMixerBackend::playEffect(const std::string& path) {
    Mix_Chunk* c = chunk(path);
    if (c) Mix_PlayChannel(-1, c, 0);  // all channels busy: this effect is dropped
}

void SdlMixerBackend::stopAllEffects() {
    // Channel -1 stands for all channels, here and in the calls below.
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerBackend::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlMixerBackend::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlMixerBackend::setMusicVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, a volume of 0.7 gives 89.6 and
    // becomes 90, where a plain cast would give 89. Expects 0..1, as AudioEngine passes; SDL_mixer
    // takes a negative value as a query.
    if (open_) Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    // Sets the channels that exist at this moment, so it relies on create having allocated them.
    if (open_) Mix_Volume(-1, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace eng
