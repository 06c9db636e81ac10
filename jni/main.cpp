// JNI glue for the Android host: library load (which builds the engine context and puts the JNI host
// behind the game's bridge),
// the renderer initialisation with the surface size, and the two callbacks the host calls. Built only
// where <jni.h> exists: the shared game library (jni/CMakeLists.txt).
#if __has_include(<jni.h>)
#include <jni.h>

#include "app/NativeEntry.h"
#include "context/Engine.h"
#include "host/JniHost.h"
#include "host/Quorin_android.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // The game's engine context lives as long as the library: the host's process.
    static eng::Engine* engine = new eng::Engine();
    (void)engine;
    Quorin_android::setDefaultHost(new JniHost(vm));
    return sprout_native_on_load(vm);
}

extern "C" JNIEXPORT void JNICALL Java_com_quorin_QuorinRenderer_nativeInit(JNIEnv*, jclass, jint w, jint h) {
    sprout_native_init(w, h);
}

extern "C" JNIEXPORT void JNICALL Java_com_quorin_Layer_cactive(JNIEnv*, jobject) {
    Quorin_android::activeCallback();
}

extern "C" JNIEXPORT void JNICALL Java_com_quorin_Base_comment(JNIEnv*, jobject) {
    Quorin_android::commentCallback();
}
#endif
