#include "audio/AudioEngine.h"

#include "base/Context.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

AudioEngine& AudioEngine::instance() {
    return ContextSlot<AudioEngine>::get("the audio engine");
}

// A new backend receives the stored volumes at once. Music requested earlier isn't started again
// on it.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    if (backend_) {
        backend_->setMusicVolume(musicVolume_);
        backend_->setEffectsVolume(effectsVolume_);
    }
}

namespace {

// -0.5 becomes 0 and 1.5 becomes 1; backends rely on this range.
float clampVolume(float v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

}  // namespace

void AudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

// When the lookup finds nothing the bare name is passed on, so the backend can report which file
// is missing.
std::string AudioEngine::resolve(const std::string& name) const {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    return path.empty() ? name : path;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    // A track still on its way (the page's later download) is not missing: it is found when it plays.
    if (backend_ && !FileUtils::instance().arriving().isPending(name)) backend_->preloadMusic(resolve(name));
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    currentMusic_ = name;
    musicPlaying_ = true;
    musicPaused_ = false;
    ++musicStarts_[name];
    ++totalMusicStarts_;
    FileUtils& files = FileUtils::instance();
    files.traceNote("play " + name);
    waitingMusic_.clear();
    if (files.arriving().isPending(name)) {
        // Starts when it comes (playArrivedMusic), unless another track is asked for first.
        log("music %s has not come yet", name.c_str());
        waitingMusic_ = name;
        waitingLoop_ = loop;
        if (backend_) backend_->stopMusic();
        return;
    }
    if (backend_) backend_->playMusic(resolve(name), loop);
}

void AudioEngine::playArrivedMusic() {
    if (waitingMusic_.empty() || FileUtils::instance().arriving().isPending(waitingMusic_)) return;
    const std::string name = waitingMusic_;
    waitingMusic_.clear();
    if (backend_ && musicPlaying_ && currentMusic_ == name) backend_->playMusic(resolve(name), waitingLoop_);
}

void AudioEngine::stopBackgroundMusic() {
    waitingMusic_.clear();
    currentMusic_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    if (backend_) backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    // Without music there is nothing to pause, so the flag stays clear.
    if (musicPlaying_) musicPaused_ = true;
    if (backend_) backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (backend_) backend_->resumeMusic();
}

void AudioEngine::preloadEffect(const std::string& name) {
    if (backend_ && !FileUtils::instance().arriving().isPending(name)) backend_->preloadEffect(resolve(name));
}

void AudioEngine::playEffect(const std::string& name) {
    ++effectPlays_[name];
    ++totalEffectPlays_;
    FileUtils::instance().traceNote("play " + name);
    if (backend_) backend_->playEffect(resolve(name));
}

void AudioEngine::stopAllEffects() {
    if (backend_) backend_->stopAllEffects();
}

void AudioEngine::pauseAllEffects() {
    effectsPaused_ = true;
    if (backend_) backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    effectsPaused_ = false;
    if (backend_) backend_->resumeAllEffects();
}

int AudioEngine::musicStarts(const std::string& name) const {
    auto it = musicStarts_.find(name);
    // find is used because operator[] would insert an entry, which a const method can't do.
    return it == musicStarts_.end() ? 0 : it->second;
}

int AudioEngine::effectPlays(const std::string& name) const {
    auto it = effectPlays_.find(name);
    return it == effectPlays_.end() ? 0 : it->second;
}

// Clears only the counts; the current track and the pause flags stay.
void AudioEngine::resetCounters() {
    musicStarts_.clear();
    effectPlays_.clear();
    totalMusicStarts_ = 0;
    totalEffectPlays_ = 0;
}

}  // namespace eng
