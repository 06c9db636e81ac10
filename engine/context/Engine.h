#pragma once
// One engine context: the director (scene stack, scheduler, actions, touches, keys, text input), the file
// paths, the texture, frame and font caches, audio, notifications and the preference store. The desktop
// host, the headless driver, the JNI entry and each test build one. While it lives it is the current
// context, which every service's instance() answers from; a context built while another lives stands in
// for it until it goes. Nothing here opens a file by itself: the host names the data folder and opens
// the store.
#include <memory>

namespace eng {

class AudioEngine;
class Director;
class FileUtils;
class FocusNavigator;
class FontCache;
class NotificationCenter;
class SpriteFrameCache;
class TextureCache;
class UserDefault;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The context the services answer from; null when none was built.
    static Engine* current();

    Director& director() { return *director_; }
    FileUtils& files() { return *files_; }
    UserDefault& preferences() { return *preferences_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& frames() { return *frames_; }
    FontCache& fonts() { return *fonts_; }
    AudioEngine& audio() { return *audio_; }
    NotificationCenter& notifications() { return *notifications_; }
    FocusNavigator& focus() { return *focus_; }

  private:
    void makeCurrent();
    Engine* previous_;
    std::unique_ptr<NotificationCenter> notifications_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<UserDefault> preferences_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_;
    std::unique_ptr<Director> director_;
    std::unique_ptr<FocusNavigator> focus_;
};

}  // namespace eng
