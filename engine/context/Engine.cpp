#include "context/Engine.h"

#include "audio/AudioEngine.h"
#include "base/Context.h"
#include "base/Notification.h"
#include "menu/FocusNavigator.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/Director.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "text/Font.h"

namespace eng {

namespace {
Engine* currentEngine = nullptr;
}  // namespace

Engine* Engine::current() {
    return currentEngine;
}

// The services are built in the order they lean on each other, each one current as soon as it stands.
Engine::Engine() : previous_(currentEngine) {
    notifications_ = std::make_unique<NotificationCenter>();
    ContextSlot<NotificationCenter>::set(notifications_.get());
    files_ = std::make_unique<FileUtils>();
    ContextSlot<FileUtils>::set(files_.get());
    preferences_ = std::make_unique<UserDefault>();
    ContextSlot<UserDefault>::set(preferences_.get());
    audio_ = std::make_unique<AudioEngine>();
    ContextSlot<AudioEngine>::set(audio_.get());
    fonts_ = std::make_unique<FontCache>();
    ContextSlot<FontCache>::set(fonts_.get());
    textures_ = std::make_unique<TextureCache>();
    ContextSlot<TextureCache>::set(textures_.get());
    frames_ = std::make_unique<SpriteFrameCache>();
    ContextSlot<SpriteFrameCache>::set(frames_.get());
    director_ = std::make_unique<Director>();
    ContextSlot<Director>::set(director_.get());
    ContextSlot<Stage>::set(&director_->stage());
    // The pictures only a scene that left held are let go once it has gone.
    TextureCache* textures = textures_.get();
    director_->addSceneChangeListener([textures] { textures->sceneChanged(); });
    focus_ = std::make_unique<FocusNavigator>();
    ContextSlot<FocusNavigator>::set(focus_.get());
    currentEngine = this;
}

// Torn down in the reverse order, while the services still standing stay current: the scenes leave the
// stage first, and what their nodes release on the way still finds the caches.
Engine::~Engine() {
    makeCurrent();
    // The focus lets go of the buttons it holds while their stage still stands.
    focus_.reset();
    ContextSlot<FocusNavigator>::set(nullptr);
    director_.reset();
    ContextSlot<Stage>::set(nullptr);
    ContextSlot<Director>::set(nullptr);
    frames_.reset();
    ContextSlot<SpriteFrameCache>::set(nullptr);
    textures_.reset();
    ContextSlot<TextureCache>::set(nullptr);
    fonts_.reset();
    ContextSlot<FontCache>::set(nullptr);
    audio_.reset();
    ContextSlot<AudioEngine>::set(nullptr);
    preferences_.reset();
    ContextSlot<UserDefault>::set(nullptr);
    files_.reset();
    ContextSlot<FileUtils>::set(nullptr);
    notifications_.reset();
    ContextSlot<NotificationCenter>::set(nullptr);
    currentEngine = nullptr;
    if (previous_) previous_->makeCurrent();
}

void Engine::makeCurrent() {
    ContextSlot<NotificationCenter>::set(notifications_.get());
    ContextSlot<FileUtils>::set(files_.get());
    ContextSlot<UserDefault>::set(preferences_.get());
    ContextSlot<AudioEngine>::set(audio_.get());
    ContextSlot<FontCache>::set(fonts_.get());
    ContextSlot<TextureCache>::set(textures_.get());
    ContextSlot<SpriteFrameCache>::set(frames_.get());
    ContextSlot<Director>::set(director_.get());
    ContextSlot<Stage>::set(&director_->stage());
    ContextSlot<FocusNavigator>::set(focus_.get());
    currentEngine = this;
}

}  // namespace eng
