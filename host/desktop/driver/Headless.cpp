// A headless session: virtual time, the game started as in a window, the script run by the driver.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "Host.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "driver/Driver.h"

int runHeadless(const HostOptions& options) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "sprout: cannot read script " << options.script << "\n";
            return 2;
        }
        in = &file;
    }
    if (!takeDataFolder(options, false)) return kDataFolderInUse;
    eng::Clock::useVirtualTime();
    Driver::keepLog();
    startHost(options);
    Driver driver(std::cout);
    int status = driver.run(*in);
    std::cout.flush();
    eng::AudioEngine::instance().setBackend(nullptr);  // close the device before SDL goes
    return status;
}
