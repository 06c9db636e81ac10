// Test natives of com.quorin.Probe: run the game's bridge (in the game library, with the JNI host it
// set up at load) from the JVM.
#include <jni.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "host/JniHost.h"
#include "host/Quorin_android.h"
#include "platform/UserDefault.h"
#include "state/Player.h"

namespace {

// Collects each line the log sink receives from open onwards. It is not cleared, so logged also
// finds lines from earlier calls.
std::vector<std::string> lines;
Player* player = nullptr;
// Null until open has run, so open must come before call.
Quorin_android* bridge = nullptr;

jstring text(JNIEnv* env, const std::string& s) {
    return env->NewStringUTF(s.c_str());
}

}  // namespace

// Sets up the state the other natives use. The preferences are opened before the player is made,
// because Player() writes its first-run defaults into them.
extern "C" JNIEXPORT void JNICALL Java_com_quorin_Probe_open(JNIEnv* env, jclass, jstring dir) {
    eng::Log::setSink([](const std::string& line) { lines.push_back(line); });
    eng::UserDefault::instance().open(JniHost::utf8(env, dir));
    eng::UserDefault::instance().setBool("cantalk_y", true);
    player = new Player();
    player->newWorld();
    // Starting from zero makes the coin count in a share reply the amount gained since open.
    player->coins = 0;
    bridge = new Quorin_android(nullptr, [](int photo) { player->notePhotoShared(photo); });
}

// Runs one bridge operation named by text. Queries return their answer at once; operations without
// a result, and unknown names, fall through to the empty reply at the end.
extern "C" JNIEXPORT jstring JNICALL Java_com_quorin_Probe_call(JNIEnv* env, jclass, jstring opText) {
    const std::string op = JniHost::utf8(env, opText);
    if (op == "channel") return text(env, bridge->c2d_get_umeng_channel());
    if (op == "version") return text(env, bridge->c2d_get_game_version());
    if (op == "code") return text(env, bridge->c2d_get_game_code());
    if (op == "guide") return text(env, bridge->canShowGBA() ? "true" : "false");
    if (op == "showAd") bridge->c2d_showAd();
    if (op == "hideAd") bridge->c2d_hideAd();
    if (op == "showGBA") bridge->showGBA();
    if (op == "moregames") bridge->c2d_moregames();
    if (op == "contact") bridge->c2d_goContact();
    if (op == "follow") bridge->facebookAttention();
    // The photo number follows the blank: "share 3" passes 3. The reply is coins, a blank, then
    // the share count.
    if (op.rfind("share ", 0) == 0) {
        bridge->c2d_goShare(std::stoi(op.substr(6)));
        return text(env, std::to_string(player->coins) + " " + std::to_string(player->shareCount));
    }
    return text(env, "");
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_quorin_Probe_logged(JNIEnv* env, jclass, jstring line) {
    const std::string wanted = JniHost::utf8(env, line);
    // Only a whole line counts as a match, not a part of one.
    for (const std::string& l : lines)
        if (l == wanted) return JNI_TRUE;
    return JNI_FALSE;
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_quorin_Probe_pref(JNIEnv* env, jclass, jstring key) {
    return eng::UserDefault::instance().getBool(JniHost::utf8(env, key)) ? JNI_TRUE : JNI_FALSE;
}
