// The window loop: SDL events to the game's touches and keys, a frame at the Director's pace.
#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "Host.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "foundation/BoPoint.h"
#include "foundation/PhotoFiles.h"
#include "input/KeyDispatcher.h"
#include "input/TextInput.h"
#include "input/TouchDispatcher.h"
#include "platform/Application.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "render/RestingRenderer.h"
#include "render/SdlRenderer.h"
#include "scene/Director.h"
#include "window/Controllers.h"
#include "window/DesktopKeys.h"
#include "window/FullScreen.h"
#include "window/WindowSize.h"

namespace {

// Drawable pixels per window point: above 1 on a high-DPI screen, where SDL's window and mouse
// coordinates are points and the renderer draws real pixels.
struct PixelScale {
    float x = 1, y = 1;
};
PixelScale pixelScale;

// The window's size in drawable pixels, keeping the points-to-pixels scale for the mouse.
WindowSize measurePixels(SDL_Window* window) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0 || ww <= 0 || wh <= 0 || pw <= 0 ||
        ph <= 0) {
        pixelScale = PixelScale();
        pw = ww;
        ph = wh;
    } else {
        pixelScale = {static_cast<float>(pw) / static_cast<float>(ww),
                      static_cast<float>(ph) / static_cast<float>(wh)};
    }
    return {pw, ph};
}

// The pack's 256-pixel icon on the window (the task bar and the window switcher show it).
void setWindowIcon(SDL_Window* window) {
    const std::string path = eng::FileUtils::instance().fullPathForFilename("sprout-icon-256.png");
    SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!icon) {
        eng::log("window icon: %s",
                 path.empty() ? "sprout-icon-256.png not in the content pack" : IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// SDL's software renderer makes and frees pictures as large as the window while it draws a frame; kept
// by the allocator rather than handed back to the system, they are not faulted in afresh every frame.
void keepLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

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
    const WindowSize pixels = measurePixels(window);
    if (pixels.width > 0 && pixels.height > 0)
        eng::Director::instance().setFrameSize(static_cast<float>(pixels.width),
                                               static_cast<float>(pixels.height));
}

void toggleFullscreen(SDL_Window* window, FullScreen& fullScreen) {
    fullScreen.toggle();
    followWindowSize(window);
}

// The keys that move the focus and the event modes. The letters are text while a text field has the
// keyboard.
bool navigationKey(const SDL_Keysym& key, bool typing, DesktopKeys::Command& command) {
    using C = DesktopKeys::Command;
    switch (key.sym) {
        case SDLK_UP:
            command = C::Up;
            return true;
        case SDLK_DOWN:
            command = C::Down;
            return true;
        case SDLK_LEFT:
            if (typing) return false;
            command = C::Left;
            return true;
        case SDLK_RIGHT:
            if (typing) return false;
            command = C::Right;
            return true;
        case SDLK_TAB:
            command = (key.mod & KMOD_SHIFT) ? C::Previous : C::Next;
            return true;
        case SDLK_PAGEDOWN:
            command = (key.mod & KMOD_CTRL) ? C::TabNext : C::PageForward;
            return true;
        case SDLK_PAGEUP:
            command = (key.mod & KMOD_CTRL) ? C::TabPrevious : C::PageBack;
            return true;
        case SDLK_a:
            if (typing || (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return false;
            command = C::Auto;
            return true;
        case SDLK_s:
            if (typing || (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return false;
            command = C::Skip;
            return true;
        default:
            return false;
    }
}

// The one finger that is the game's touch: the first down, until it is lifted.
struct Finger {
    bool down = false;
    SDL_FingerID id = 0;
};

// A finger's place (SDL gives 0..1 across the window) in window pixels.
eng::Vec2 fingerInWindow(SDL_Window* window, const SDL_TouchFingerEvent& f) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return eng::Vec2(f.x * static_cast<float>(w) * pixelScale.x, f.y * static_cast<float>(h) * pixelScale.y);
}

void handleEvent(SDL_Window* window, FullScreen& fullScreen, const SDL_Event& e, bool& background) {
    static Finger finger;
    eng::Director& director = eng::Director::instance();
    auto& touch = director.touchDispatcher();
    auto& text = director.textInput();
    auto design = [&](int x, int y) {
        return director.convertToDesign(
            eng::Vec2(static_cast<float>(x) * pixelScale.x, static_cast<float>(y) * pixelScale.y));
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
        // Mouse events that SDL makes from touches are left out: the finger events below carry them.
        case SDL_MOUSEBUTTONDOWN:
            DesktopKeys::pointerUsed();
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                touch.touchDown(design(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
                touch.touchMove(design(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                touch.touchUp(design(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            DesktopKeys::pointerUsed();
            if (!finger.down) {
                finger = Finger{true, e.tfinger.fingerId};
                touch.touchDown(director.convertToDesign(fingerInWindow(window, e.tfinger)));
            }
            break;
        case SDL_FINGERMOTION:
            if (finger.down && e.tfinger.fingerId == finger.id)
                touch.touchMove(director.convertToDesign(fingerInWindow(window, e.tfinger)));
            break;
        case SDL_FINGERUP:
            if (finger.down && e.tfinger.fingerId == finger.id) {
                finger.down = false;
                touch.touchUp(director.convertToDesign(fingerInWindow(window, e.tfinger)));
            }
            break;
        case SDL_MOUSEWHEEL: {
            DesktopKeys::pointerUsed();
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            DesktopKeys::wheel(static_cast<float>(x) * pixelScale.x, static_cast<float>(y) * pixelScale.y,
                               static_cast<float>(notches));
            break;
        }
        case SDL_TEXTINPUT:
            text.insertText(e.text.text);
            break;
        case SDL_KEYDOWN:
            Controllers::keyboardUsed();
            if (DesktopKeys::Command command; navigationKey(e.key.keysym, text.focused(), command)) {
                DesktopKeys::command(command);
                break;
            }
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
                        // Outside a text field Enter moves dialogue on, else presses the focused button.
                        DesktopKeys::command(DesktopKeys::Command::Press);
                    }
                    break;
                case SDLK_SPACE:
                    // In a text field the space arrives as text input.
                    if (!text.focused()) DesktopKeys::command(DesktopKeys::Command::Press);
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

bool& windowLoopHeld() {
    static bool held = false;
    return held;
}

// One turn of the window loop: the events since the last, then a frame. The desktop loop and the
// browser's frame callback both run it.
struct WindowLoop {
    SDL_Window* window;
    FullScreen* fullScreen;
    Controllers* controllers;
    eng::RestingRenderer* resting;
    bool background = false;
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();

    // Returns the seconds to rest before the next turn.
    double step() {
        eng::Director& director = eng::Director::instance();
        if (windowLoopHeld()) {
            last = SDL_GetPerformanceCounter();
            return 0.05;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!controllers->handle(e)) handleEvent(window, *fullScreen, e, background);
            if (resting) resting->wake();  // input or a change to the window: draw and follow at full rate
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = (now - last) / frequency;
        last = now;
        if (dt > 0.25) dt = 0.25;  // after a stall, do not jump far ahead
        controllers->tick(static_cast<float>(dt));
        director.mainLoop(static_cast<float>(dt));
        double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        const double interval = director.animationInterval();
        return (director.isAnimating() ? (resting ? resting->nextInterval(interval) : interval) : 0.05) -
               spent;
    }
};

}  // namespace

void holdWindowLoop(bool held) {
    windowLoopHeld() = held;
}

int runWindow(const HostOptions& options) {
    // The window's class (X11) and application id (Wayland) name the desktop entry, so the desktop
    // matches the window to its entry and icon.
    setenv("SDL_VIDEO_X11_WMCLASS", SPROUT_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", SPROUT_APP_ID, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Sprout");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "sprout: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    if (!takeDataFolder(options, true)) {
        SDL_Quit();
        return kDataFolderInUse;
    }
    // Without --size the window opens at the size it had when the game last closed; the first time at
    // one that fits the screen.
    WindowSize size{options.width, options.height};
    bool kept = options.sizeGiven;
    if (!options.sizeGiven) {
        eng::FileUtils& files = eng::FileUtils::instance();
        files.setWritablePath(dataFolder(options));
        eng::UserDefault::instance().open(files.writablePath());
        kept = DesktopKeys::rememberedSize(size.width, size.height);
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const WindowSize screen{usable.w, usable.h};
    size = kept ? fitToScreen(size, screen) : firstWindowSize(size, screen);
    SDL_Window* window =
        SDL_CreateWindow("Sprout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "sprout: cannot open a window: " << SDL_GetError() << "\n";
        SDL_Quit();
        return 1;
    }
    SDL_StopTextInput();

    std::unique_ptr<eng::SdlRenderer> renderer = eng::SdlRenderer::createForWindow(window);
    std::unique_ptr<eng::RestingRenderer> resting;
    eng::Director& director = eng::Director::instance();
    keepLargeBlocks();
    if (renderer) {
        resting = std::make_unique<eng::RestingRenderer>(*renderer);
        director.setRenderer(resting.get());
    } else
        eng::log("no renderer for the window: %s", SDL_GetError());
    const WindowSize pixels = measurePixels(window);
    director.textInput().setKeyboardHook([](bool open) {
        if (open)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    });
    director.textInput().setInputAreaHook([](const eng::Rect& area) {
        SDL_Rect rect{static_cast<int>(area.minX() / pixelScale.x),
                      static_cast<int>(area.minY() / pixelScale.y),
                      static_cast<int>(area.size.width / pixelScale.x),
                      static_cast<int>(area.size.height / pixelScale.y)};
        SDL_SetTextInputRect(&rect);
    });

    startHost(options, pixels.width, pixels.height);
    setWindowIcon(window);
    // The window is named as the title screen names the game, in the language played.
    const std::string title = BoPoint::RB(0);
    if (!title.empty()) SDL_SetWindowTitle(window, title.c_str());

    Controllers controllers;
    controllers.start();
    FullScreen fullScreen(window);
    WindowLoop loop{window, &fullScreen, &controllers, resting.get()};
#ifdef __EMSCRIPTEN__
    // The browser calls the step at each of its frames; this call does not come back.
    emscripten_set_main_loop_arg([](void* loop) { static_cast<WindowLoop*>(loop)->step(); }, &loop, 0, 1);
#else
    while (!director.isEnded()) {
        const double wait = loop.step();
        // An event ends the wait early, so a resting window still answers at once.
        if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
    }
#endif
    if (!fullScreen.on() && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        DesktopKeys::rememberSize(w, h);
    }
    controllers.stop();
    director.setRenderer(nullptr);
    resting.reset();
    renderer.reset();
    eng::AudioEngine::instance().setBackend(nullptr);  // close the device before SDL goes
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
