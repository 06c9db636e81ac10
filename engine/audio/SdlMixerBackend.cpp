#include "audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
#ifdef __EMSCRIPTEN__
    return true;  // the browser's audio context, which starts on the first tap
#endif
    if (exists("/dev/snd")) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime &&
           (exists(std::string(runtime) + "/pulse/native") || exists(std::string(runtime) + "/pipewire-0"));
}

const int kRate = 44100;
const size_t kRecentTracks = 3;

// Channels an effect plays on now, one bit each; the music ducks while any is set.
std::atomic<uint32_t> busyChannels{0};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

SdlMixerBackend::SdlMixerBackend() : decoder_(kRate), stream_(kRate) {}

void SdlMixerBackend::mixMusic(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    // Without threads the music decodes here, a slice per buffer at twice the pace it plays, so no frame
    // of the game waits for a whole track.
    const size_t frames = static_cast<size_t>(bytes) / 4;
    if (backend->decoder_.mode() == TrackDecoder::Mode::Slices) backend->decoder_.decodeAhead(2 * frames);
    backend->stream_.mix(reinterpret_cast<int16_t*>(stream), frames,
                         busyChannels.load(std::memory_order_relaxed) != 0);
}

void SdlMixerBackend::channelFinished(int channel) {
    if (channel >= 0 && channel < 32) busyChannels.fetch_and(~(1u << channel));
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::create() {
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        const char* chosen = std::getenv("SDL_AUDIODRIVER");
        if ((!chosen || !*chosen) && !soundDeviceLikely()) {
            logDebug("audio: no sound card; playing on the dummy device");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("audio: no audio device (%s); sound is off", SDL_GetError());
            return backend;
        }
        backend->initedSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Exactly 16-bit stereo at 44.1 kHz, as the music is decoded; SDL converts for the device.
    auto open = [] { return Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0; };
    if (!open()) {
        // No sound card: play on SDL's dummy device, so tracks still load, run and end.
        log("audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") != 0 || !open()) return backend;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->decodeMusic_ = !(driver && std::strcmp(driver, "dummy") == 0);
    Mix_AllocateChannels(16);
    busyChannels.store(0);
    Mix_ChannelFinished(&SdlMixerBackend::channelFinished);
    Mix_HookMusic(&SdlMixerBackend::mixMusic, backend.get());
    backend->open_ = true;
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (open_) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
    }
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

std::shared_ptr<PcmTrack> SdlMixerBackend::music(const std::string& path) {
    if (!open_ || !present(path)) return nullptr;
    for (auto it = recent_.begin(); it != recent_.end(); ++it) {
        if (it->first != path) continue;
        auto entry = *it;
        recent_.erase(it);
        recent_.push_front(entry);
        return entry.second;
    }
    std::string error;
    std::shared_ptr<PcmTrack> track = endsWith(path, ".wav") ? loadWav(path) : decoder_.decode(path, error);
    if (!track) {
        if (reported_.insert(path).second) log("audio: cannot decode %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    recent_.emplace_front(path, track);
    if (recent_.size() > kRecentTracks) recent_.pop_back();
    return track;
}

std::shared_ptr<PcmTrack> SdlMixerBackend::loadWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, kRate) < 0) {
        SDL_FreeWAV(data);
        return nullptr;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    const size_t frames = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / 4;
    auto track = std::make_shared<PcmTrack>(frames);
    track->append(reinterpret_cast<const int16_t*>(buffer.data()), frames);
    track->finish();
    return track;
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
    // Decoding waits for the track's turn: a whole track is megabytes of PCM.
    if (open_) present(path);
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    stream_.stop();  // the old track does not go on in place of a missing one
    musicOn_ = false;
    musicPaused_ = false;
    if (!open_ || !present(path)) return;
    if (!decodeMusic_) {
        musicOn_ = true;
        return;
    }
    std::shared_ptr<PcmTrack> track = music(path);
    if (track) stream_.play(track, loop);
}

void SdlMixerBackend::stopMusic() {
    stream_.stop();
    musicOn_ = false;
}

void SdlMixerBackend::pauseMusic() {
    stream_.setPaused(true);
    musicPaused_ = true;
}

void SdlMixerBackend::resumeMusic() {
    stream_.setPaused(false);
    musicPaused_ = false;
}

bool SdlMixerBackend::isMusicPlaying() const {
    if (!open_) return false;
    return decodeMusic_ ? stream_.playing() : musicOn_ && !musicPaused_;
}

void SdlMixerBackend::preloadEffect(const std::string& path) {
    chunk(path);
}

void SdlMixerBackend::playEffect(const std::string& path) {
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, 0);  // all channels busy: this effect is dropped
    if (channel >= 0 && channel < 32) busyChannels.fetch_or(1u << channel);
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
    stream_.setVolume(volume);
}

void SdlMixerBackend::setEffectsVolume(float volume) {
    // Sets the channels that exist at this moment, so it relies on create having allocated them.
    if (open_) Mix_Volume(-1, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace eng
