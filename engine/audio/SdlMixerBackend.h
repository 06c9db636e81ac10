#pragma once
// The sound of the audio engine through SDL_mixer. Headless runs use SDL's dummy device
// (SDL_AUDIODRIVER=dummy), so everything is decoded and "played" without a sound card. When no device
// opens at all, the backend logs once and stays silent.
//   eng::AudioEngine::instance().setBackend(eng::SdlMixerBackend::create());
#include <map>
#include <memory>
#include <set>
#include <string>

#include "audio/AudioEngine.h"

typedef struct _Mix_Music Mix_Music;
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
    SdlMixerBackend() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // False (after one log line per file) when the file is missing.
    bool present(const std::string& path);

    bool open_ = false;
    bool initedSubsystem_ = false;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
};

}  // namespace eng
