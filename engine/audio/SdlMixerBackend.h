#pragma once
// The sound of the audio engine through SDL_mixer. Effects play on SDL_mixer's channels; music is
// decoded once to PCM and looped by MusicStream in SDL_mixer's music hook (sample-exact, ducked under
// the effects). Headless runs use SDL's dummy device (SDL_AUDIODRIVER=dummy), where music files are
// only checked, not decoded, since nobody hears them. When no device opens at all, the backend logs
// once and stays silent.
//   eng::AudioEngine::instance().setBackend(eng::SdlMixerBackend::create());
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "audio/AudioEngine.h"
#include "audio/MusicStream.h"
#include "audio/TrackDecoder.h"

struct Mix_Chunk;

namespace eng {

class SdlMixerBackend : public AudioBackend {
  public:
    static std::unique_ptr<SdlMixerBackend> create();
    ~SdlMixerBackend() override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    bool isOpen() const { return open_; }
    // Music playing now (not paused) as SDL_mixer reports it.
    bool isMusicPlaying() const;
    size_t loadedEffects() const { return chunks_.size(); }

  private:
    SdlMixerBackend();
    std::shared_ptr<PcmTrack> music(const std::string& path);
    std::shared_ptr<PcmTrack> loadWav(const std::string& path);
    static void mixMusic(void* self, uint8_t* stream, int bytes);
    static void channelFinished(int channel);
    Mix_Chunk* chunk(const std::string& path);
    // False (after one log line per file) when the file is missing.
    bool present(const std::string& path);

    bool open_ = false;
    bool initedSubsystem_ = false;
    bool decodeMusic_ = true;  // false on the dummy device
    bool musicOn_ = false;     // bookkeeping where music is not decoded
    bool musicPaused_ = false;
    TrackDecoder decoder_;
    MusicStream stream_;
    std::deque<std::pair<std::string, std::shared_ptr<PcmTrack>>> recent_;  // the last few tracks
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
};

}  // namespace eng
