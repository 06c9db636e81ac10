#include "Host.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "BuildInfo.h"
#include "DesktopBridge.h"
#include "app/NativeEntry.h"
#include "audio/AudioEngine.h"
#include "audio/SdlMixerBackend.h"
#include "base/Log.h"
#include "context/Engine.h"
#if SPROUT_DRIVER
#include "bot/Bot.h"
#include "driver/Driver.h"
#include "driver/EventDriverCommands.h"
#include "driver/SetupCommands.h"
#include "driver/StoreFaultHooks.h"
#endif
#include "foundation/BoPoint.h"
#include "foundation/LanguageChoice.h"
#include "host/Quorin_android.h"
#include "platform/FileUtils.h"
#include "platform/FolderLock.h"
#include "platform/UserDefault.h"
#include "sprites/TextureCache.h"
#include "ui/StoreNotice.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

const char* const kArrivingList = "arriving.txt";
const char* const kArrivingListFt = "arriving_ft.txt";

// An installed game finds its content beside itself (PREFIX/bin/sprout and PREFIX/share/sprout, or the
// folders the install was configured with), wherever the prefix was moved to; empty when no such folder
// is there.
std::string contentBesideExecutable() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    // The folders the install was configured with, then Debian's for games (/usr/games/sprout,
    // /usr/share/games/sprout), where the package puts them.
    for (const char* relative : {SPROUT_CONTENT_FROM_BINDIR, "../share/games/sprout"}) {
        const std::string dir = exe.substr(0, slash) + "/" + relative;
        struct stat info;
        if (stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return dir;
    }
    return {};
}

void startWith(const HostOptions& options, int width, int height) {
    eng::FileUtils& files = eng::FileUtils::instance();
    files.setWritablePath(dataFolder(options));
    eng::UserDefault::instance().open(files.writablePath());
#if SPROUT_DRIVER
    installStoreFaultHooks();
#endif

    std::vector<std::string> search;
    if (!options.contentDir.empty()) {
        struct stat info;
        if (stat(options.contentDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            eng::log("content folder %s not found; using the default content pack",
                     options.contentDir.c_str());
        search.push_back(options.contentDir);
    }
    // An installed game reads only its own content, never a build tree's.
    const std::string beside = contentBesideExecutable();
    search.push_back(beside.empty() ? std::string(SPROUT_BUILD_CONTENT_DIR) : beside);
    search.push_back(SPROUT_INSTALL_DATA_DIR);
    files.setSearchPaths(search);
    // A pack that comes in pieces (the page's) lists the files still on their way.
    std::string arriving;
    const char* list = options.language == 2 ? kArrivingListFt : kArrivingList;  // the page names it
    if (!files.fullPathForFilename(list).empty() && files.getContents(list, arriving))
        files.arriving().load(arriving);
#if SPROUT_DRIVER
    if (const char* trace = std::getenv("SPROUT_FILE_TRACE")) {
        static std::ofstream out(trace);
        out << std::unitbuf;
        files.setTrace(&out);
    }
#endif

#if SPROUT_DRIVER
    DriverSettings::seed = options.seed;
    DriverSettings::seedGiven = options.seedGiven;
    DriverSettings::eventId = options.eventId;
    seedWheel();
#endif
    const int language = options.languageGiven ? options.language
                                               : eng::UserDefault::instance().getInt(LanguageChoice::kPrefKey,
                                                                                     options.language);
    BoPoint::setLanguage(language);
    eng::TextureCache::instance().setBudget(static_cast<size_t>(options.textureBudgetMb) << 20);

    const bool headless = options.headless || options.bot;
    // Without a window nobody listens: the engine keeps its bookkeeping and decodes no music.
    if (!headless) eng::AudioEngine::instance().setBackend(eng::SdlMixerBackend::create());

    // A run without a window never writes into the player's own pictures folder.
    if (headless) setenv("XDG_PICTURES_DIR", (files.writablePath() + "/pictures").c_str(), 0);
    static DesktopBridge* bridge = DesktopBridge::forThisBuild(headless);
    Quorin_android::setDefaultHost(bridge);

#ifdef __EMSCRIPTEN__
    // The page's data folder lives only as long as the page when the browser has no storage for it.
    StoreNotice::setSavesNotKept(
        EM_ASM_INT({ return Module.sproutLasting != null && !Module.sproutLasting ? 1 : 0; }) != 0);
#endif
    // The order an Android host follows: load the library, then initialise the renderer with the surface.
    sprout_native_on_load(nullptr);
    sprout_native_init(width, height);
#if SPROUT_DRIVER
    storeFaultHooksGameReady();
    if (!options.eventId.empty()) startWithEvent(options.eventId);
#endif
}

}  // namespace

void startHost(const HostOptions& options, int width, int height) {
    startWith(options, width, height);
}

bool takeDataFolder(const HostOptions& options, bool window) {
    std::string why;
    if (eng::FolderLock::take(dataFolder(options), why)) return true;
    std::cerr << "sprout: " << why << "\n";
    if (window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sprout", why.c_str(), nullptr);
    return false;
}

void startHost(const HostOptions& options) {
    startWith(options, options.width, options.height);
}

std::string dataFolder(const HostOptions& options) {
    return options.dataDir.empty() ? eng::FileUtils::defaultWritablePath() : options.dataDir;
}

int hostMain(const std::vector<std::string>& args) {
    HostOptions options;
    std::string error;
    if (!options.parse(args, error)) {
        std::cerr << "sprout: " << error << "\n(try sprout --help)\n";
        return 2;
    }
    if (options.help) {
        std::cout << HostOptions::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "sprout " << SPROUT_VERSION << " (" << SPROUT_GIT_DESCRIBE << ")\n";
        return 0;
    }
    if (options.verbose) eng::Log::setShownLevel(eng::LogLevel::Debug);
    // The game's engine context, kept to the end of the process: nodes the game's file statics hold
    // are released after main returns, and still find their director.
    static eng::Engine* engine = new eng::Engine();
    (void)engine;
#if SPROUT_DRIVER
    if (options.bot) return runBot(options);
    if (options.headless) return runHeadless(options);
#endif
    return runWindow(options);
}
