// The window loop: SDL events to the game's touches and keys, a frame at the Director's pace.
#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "Host.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "foundation/PhotoFiles.h"
#include "input/KeyDispatcher.h"
#include "input/TextInput.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/SdlRenderer.h"
#include "scene/Director.h"
#include "window/DesktopKeys.h"
#include "window/FullScreen.h"

namespace {

void toBackground(bool& background) {
    if (background) return;
    background = true;
    eng::Director::instance().touchDispatcher().touchCancel();
    if (eng::Application* app = eng::Application::instance()) app->applicationDidEnterBackground();
}

void toForeground(bool& background) {
    if (!background) return;
    background = false;
    if (eng::Application* app = eng::Application::instance()) app->applicationWillEnterForeground();
}

// The letter-box follows the window's size as it is now: after a resize, full screen on or off, a move
// to another display or a lost render target (an event may carry a size the window does not have yet).
void followWindowSize(SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w > 0 && h > 0) eng::Director::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

void toggleFullscreen(SDL_Window* window, FullScreen& fullScreen) {
    fullScreen.toggle();
    followWindowSize(window);
}

void handleEvent(SDL_Window* window, FullScreen& fullScreen, const SDL_Event& e, bool& background) {
    eng::Director& director = eng::Director::instance();
    auto& touch = director.touchDispatcher();
    auto& text = director.textInput();
    auto design = [&](int x, int y) {
        return director.convertToDesign(eng::Vec2(static_cast<float>(x), static_cast<float>(y)));
    };
    switch (e.type) {
        case SDL_QUIT:
            director.end();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                case SDL_WINDOWEVENT_SHOWN:
                    followWindowSize(window);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    toBackground(background);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    toForeground(background);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    followWindowSize(window);
                    toForeground(background);
                    break;
                default:
                    break;
            }
            break;
        case SDL_DISPLAYEVENT:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            followWindowSize(window);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) touch.touchDown(design(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.state & SDL_BUTTON_LMASK) touch.touchMove(design(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) touch.touchUp(design(e.button.x, e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            DesktopKeys::wheel(static_cast<float>(x), static_cast<float>(y), static_cast<float>(notches));
            break;
        }
        case SDL_TEXTINPUT:
            text.insertText(e.text.text);
            break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                    director.keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
                    break;
                case SDLK_BACKSPACE:
                    // In a text field Backspace deletes; elsewhere it is the back key.
                    if (!text.deleteBackward())
                        director.keyDispatcher().dispatch(eng::KeyDispatcher::Key::Back);
                    break;
                case SDLK_F1:
                    director.keyDispatcher().dispatch(eng::KeyDispatcher::Key::Menu);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    if (e.key.keysym.mod & KMOD_ALT) {
                        if (!e.key.repeat) toggleFullscreen(window, fullScreen);
                    } else if (!text.returnKey()) {
                        DesktopKeys::advance();  // outside a text field Enter moves dialogue on
                    }
                    break;
                case SDLK_SPACE:
                    // In a text field the space arrives as text input.
                    if (!text.focused()) DesktopKeys::advance();
                    break;
                case SDLK_F11:
                    if (!e.key.repeat) toggleFullscreen(window, fullScreen);
                    break;
                case SDLK_F12:
                    if (!e.key.repeat) DesktopKeys::screenshot(PhotoFiles::picturesFolder());
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace

int runWindow(const HostOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "sprout: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    // Without --size the window opens at the size it had when the game last closed.
    int width = options.width, height = options.height;
    if (!options.sizeGiven) {
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setWritablePath(dataFolder(options));
        eng::UserDefault::instance().open(files.writablePath());
        DesktopKeys::rememberedSize(width, height);
    }
    // A window taller or wider than the screen shrinks to fit it, keeping its aspect.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        double k = std::min(usable.w * 0.95 / width, usable.h * 0.95 / height);
        width = static_cast<int>(width * k);
        height = static_cast<int>(height * k);
    }
    SDL_Window* window = SDL_CreateWindow("Sprout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::cerr << "sprout: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_StopTextInput();
    int w = options.width, h = options.height;
    SDL_GetWindowSize(window, &w, &h);

    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createForWindow(window);
    eng::Director& director = eng::Director::instance();
    if (renderer)
        director.setRenderer(renderer.get());
    else
        eng::log("no renderer for the window: %s", SDL_GetError());
    director.textInput().setKeyboardHook([](bool open) {
        if (open)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    director.textInput().setInputAreaHook([](const eng::Rect& area) {
        SDL_Rect rect{static_cast<int>(area.minX()), static_cast<int>(area.minY()),
                      static_cast<int>(area.size.width), static_cast<int>(area.size.height)};
        SDL_SetTextInputRect(&rect);
    });

    startHost(options, w, h);

    FullScreen fullScreen(window);
    bool background = false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!director.isEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(window, fullScreen, e, background);
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = (now - last) / frequency;
        last = now;
        if (dt > 0.25) dt = 0.25;  // after a stall, do not jump far ahead
        director.mainLoop(static_cast<float>(dt));
        double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        double wait = (director.isAnimating() ? director.animationInterval() : 0.05) - spent;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    if (!fullScreen.on() && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) {
        SDL_GetWindowSize(window, &w, &h);
        DesktopKeys::rememberSize(w, h);
    }
    director.setRenderer(nullptr);
    renderer.reset();
    eng::AudioEngine::instance().setBackend(nullptr);  // close the device before SDL goes
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
