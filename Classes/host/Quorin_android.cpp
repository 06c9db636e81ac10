/*
 * Passes the game's requests to a host by method name and turns the answers into plain values.
 * Calls without arguments go through callVoid() or callString(); those with a number to pass or
 * fetch ask host() directly. That function picks the bridge's own host or the process-wide default
 * anew on each call. The two callbacks at the end run the other way, from the host into the game,
 * and need no bridge object.
 */
#include "host/Quorin_android.h"

#include <cstdio>
#include <utility>

#include "base/Log.h"
#include "host/DesktopHost.h"
#include "platform/UserDefault.h"

namespace {

// Null until setDefaultHost() gives a host or defaultHost() has to make one.
HostInterface* chosenHost = nullptr;

}  // namespace

void Quorin_android::setDefaultHost(HostInterface* host) {
    // This also reaches bridges that already exist, if they were made with a null host, since
    // host() asks again on each call. Setting null makes the next defaultHost() create a
    // DesktopHost.
    chosenHost = host;
}

HostInterface* Quorin_android::defaultHost() {
    if (!chosenHost) chosenHost = new DesktopHost();
    return chosenHost;
}

Quorin_android& Quorin_android::shared() {
    // Created with new and never deleted, so no destructor runs at exit while other static objects
    // might still use the bridge.
    static Quorin_android* bridge = new Quorin_android();
    return *bridge;
}

Quorin_android::Quorin_android(HostInterface* host, ShareListener onShared)
    : host_(host), onShared_(std::move(onShared)) {}

void Quorin_android::setShareListener(ShareListener onShared) {
    onShared_ = std::move(onShared);
}

HostInterface* Quorin_android::host() const {
    return host_ ? host_ : defaultHost();
}

void Quorin_android::callVoid(const char* method, const char* onCall, const char* onMissing) {
    // Both texts go in as arguments of "%s", so a percent sign in them would not be read as a
    // format.
    eng::logDebug("%s", onCall);
    if (!host()->callVoid(method)) eng::logDebug("%s", onMissing);
}

std::string Quorin_android::callString(const char* method) {
    eng::logDebug("%s", method);
    std::string text;
    // A missing method and a host that answers with an empty text look the same to the caller;
    // only the log line tells them apart.
    if (!host()->callString(method, text)) {
        eng::logDebug("%s 此函数不存在", method);
        return {};
    }
    return text;
}

std::string Quorin_android::c2d_get_umeng_channel() {
    return callString("c2d_get_umeng_channel");
}

std::string Quorin_android::c2d_get_game_version() {
    return callString("c2d_get_game_version");
}

std::string Quorin_android::c2d_get_game_code() {
    return callString("c2d_get_game_code");
}

void Quorin_android::c2d_hideAd() {
    callVoid("c2d_hideAd", "try to c2d_hideAd", "c2d_hideAd not found");
}

void Quorin_android::c2d_ShowInterstitialAd() {
    callVoid("c2d_ShowInterstitialAd", "try to c2d_ShowInterstitialAd", "c2d_ShowInterstitialAd not found");
}

void Quorin_android::c2d_showAd() {
    callVoid("c2d_showAd", "try to c2d_showAd", "c2d_showAd not found");
}

void Quorin_android::c2d_exit_game() {
    callVoid("c2d_exit_game", "c2d_exit_game", "c2d_exit_game 此函数不存在");
}

void Quorin_android::c2d_moregames() {
    callVoid("c2d_moregames", "try to moregames", "c2d_moregames not found");
}

bool Quorin_android::canShowMoreGames() const {
    return host()->offersMoreGames();
}

void Quorin_android::c2d_goShare(int photo) {
    eng::logDebug("c2d_goShare");
    if (!host()->callVoidInt("c2d_goShare", photo)) eng::logDebug("c2d_goShare 此函数不存在");
    // The listener runs after the host call has returned and gets no word of its result, so what
    // it records is the request, not a completed share.
    if (onShared_) onShared_(photo);
}

bool Quorin_android::c2d_chooseLanguage(int language) {
    // True says that the host has the method, not that the language has changed.
    if (host()->callVoidInt("c2d_chooseLanguage", language)) return true;
    eng::logDebug("c2d_chooseLanguage not found");
    return false;
}

void Quorin_android::c2d_goContact() {
    callVoid("c2d_goContact", "try to goContact", "c2d_goContact not found");
}

bool Quorin_android::canShowGBA() {
    eng::logDebug("get c2d_canShowGBA");
    int answer = 0;
    if (!host()->callInt("c2d_canShowGBA", answer)) {
        eng::logDebug("c2d_canShowGBA not found");
        return false;
    }
    // Only 1 means yes: an answer of 0, 2 or -1 gives false, as a missing method does.
    return answer == 1;
}

void Quorin_android::showGBA() {
    callVoid("c2d_showGBA", "try to c2d_showGBA", "c2d_showGBA not found");
}

void Quorin_android::facebookAttention() {
    callVoid("c2d_facebookAttention", "try to c2d_facebookAttention", "c2d_facebookAttention not found");
}

void Quorin_android::activeCallback() {
    std::printf("active call back ok\n");
    // Standard output may be buffered, so the flush makes the line appear at once.
    std::fflush(stdout);
}

void Quorin_android::commentCallback() {
    eng::UserDefault& store = eng::UserDefault::instance();
    store.setBool("cantalk_y", false);
    store.flush();
}
