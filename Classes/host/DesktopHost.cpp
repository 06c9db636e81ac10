/*
 * Carries out the exit request by ending the director and reports any other method as missing,
 * leaving the caller's result untouched.
 */
#include "host/DesktopHost.h"

#include "scene/Director.h"

bool DesktopHost::callVoid(const std::string& method) {
    if (method != "c2d_exit_game") return false;
    eng::Director::instance().end();
    return true;
}

bool DesktopHost::callVoidInt(const std::string&, int) {
    return false;
}

bool DesktopHost::callInt(const std::string&, int&) {
    return false;
}

bool DesktopHost::callString(const std::string&, std::string&) {
    return false;
}
