#pragma once
// Background music and sound effects. The engine keeps the bookkeeping (what plays, how often a track
// was started) and hands the sound itself to a backend (SDL_mixer on the desktop, none in unit tests).
#include <map>
#include <memory>
#include <string>

namespace eng {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Loudness 0..1 of the music and of every effect channel.
    virtual void setMusicVolume(float volume) { (void)volume; }
    virtual void setEffectsVolume(float volume) { (void)volume; }
};

class AudioEngine {
  public:
    // The current engine context's.
    static AudioEngine& instance();

    // Takes ownership; nullptr leaves only the bookkeeping (silent).
    void setBackend(std::unique_ptr<AudioBackend> backend);

    // Names are content file names, resolved through FileUtils.
    void preloadBackgroundMusic(const std::string& name);
    // A track still on its way (FileUtils::arriving) starts once it has come: see playArrivedMusic.
    void playBackgroundMusic(const std::string& name, bool loop = true);
    // Starts the track asked for while it was on its way, when it has come since (the host calls it
    // after refreshing the arriving files).
    void playArrivedMusic();
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentMusic() const { return currentMusic_; }

    void preloadEffect(const std::string& name);
    void playEffect(const std::string& name);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    // Loudness 0..1 (clamped), kept for a backend set later.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // Bookkeeping for tests and the driver.
    int musicStarts(const std::string& name) const;
    int effectPlays(const std::string& name) const;
    int totalMusicStarts() const { return totalMusicStarts_; }
    int totalEffectPlays() const { return totalEffectPlays_; }
    bool effectsPaused() const { return effectsPaused_; }
    void resetCounters();

  private:
    std::string resolve(const std::string& name) const;

    std::unique_ptr<AudioBackend> backend_;
    std::string currentMusic_;
    std::string waitingMusic_;
    bool waitingLoop_ = true;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    std::map<std::string, int> musicStarts_;
    std::map<std::string, int> effectPlays_;
    int totalMusicStarts_ = 0;
    int totalEffectPlays_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace eng
