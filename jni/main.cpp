// JNI glue for the Android host: forwards the host's callbacks to the library's native entry points
// (Classes/frame/NativeEntry.h). Built only by the Android build, where <jni.h> exists.
#if __has_include(<jni.h>)
#include <jni.h>

#include "frame/NativeEntry.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return sprout_native_on_load(vm);
}

extern "C" JNIEXPORT void JNICALL Java_com_quorin_QuorinRenderer_nativeInit(JNIEnv*, jclass, jint w, jint h) {
    sprout_native_init(w, h);
}
#endif
