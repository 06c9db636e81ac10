/*
 * Logs which service was asked for without a current engine, then aborts the process.
 */
#include "base/Context.h"

#include <cstdlib>
#include <string>

#include "base/Log.h"

namespace eng {

void noEngineContext(const char* service) {
    Log::write(std::string(service) + " used with no engine context: build an eng::Engine first",
               LogLevel::Error);
    std::abort();
}

}  // namespace eng
