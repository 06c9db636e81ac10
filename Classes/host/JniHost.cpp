/*
 * Calls static Java methods by name. Each call gets the JNIEnv of the current thread, finds the
 * cached class, looks up the method by name and signature, runs it and clears any exception. False
 * means the method could not be reached; one that threw still counts as called.
 */
#include "host/JniHost.h"

#if __has_include(<jni.h>)

#include <type_traits>

namespace {

const char* const kHostClass = "com/quorin/Quorin";

// A Java exception thrown by a host method must not stay pending in the game's thread.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JniHost::JniHost(JavaVM* vm) : vm_(vm) {
    // Finding the class early matters because FindClass on a natively attached thread uses the
    // system class loader, which does not see the application's classes. A failure here is not
    // final: hostClass() tries again on the next call.
    if (JNIEnv* e = env()) hostClass(e);
}

JNIEnv* JniHost::env() {
    if (!vm_) return nullptr;
    void* e = nullptr;
    jint state = vm_->GetEnv(&e, JNI_VERSION_1_4);
    // A JNIEnv is valid on one thread only, so it is asked for on each call and never stored. Once
    // attached, a thread gets it from GetEnv.
    if (state == JNI_EDETACHED) {
        // Android's jni.h takes JNIEnv**, the JDK's void**.
        JNIEnv* attached = nullptr;
        using AttachArg = std::conditional_t<
            std::is_invocable_v<decltype(&JavaVM::AttachCurrentThread), JavaVM*, JNIEnv**, void*>, JNIEnv**,
            void**>;
        if (vm_->AttachCurrentThread(reinterpret_cast<AttachArg>(&attached), nullptr) != JNI_OK)
            return nullptr;
        return attached;
    }
    if (state != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(e);
}

jclass JniHost::hostClass(JNIEnv* env) {
    if (class_) return class_;
    jclass local = env->FindClass(kHostClass);
    if (clearException(env) || !local) return nullptr;
    // The local reference is valid only on this thread and until the native call returns; the
    // global one can be kept and used from other threads.
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return class_;
}

jmethodID JniHost::lookup(JNIEnv* env, const char* name, const char* signature, jclass& cls) {
    cls = hostClass(env);
    if (!cls) return nullptr;
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    if (clearException(env)) return nullptr;
    return id;
}

bool JniHost::callVoid(const std::string& method) {
    JNIEnv* e = env();
    jclass cls = nullptr;
    // The signature is part of the lookup, so a method of the right name with other parameters or
    // another return type counts as missing.
    jmethodID id = e ? lookup(e, method.c_str(), "()V", cls) : nullptr;
    if (!id) return false;
    e->CallStaticVoidMethod(cls, id);
    clearException(e);
    return true;
}

bool JniHost::callVoidInt(const std::string& method, int value) {
    JNIEnv* e = env();
    jclass cls = nullptr;
    jmethodID id = e ? lookup(e, method.c_str(), "(I)V", cls) : nullptr;
    if (!id) return false;
    e->CallStaticVoidMethod(cls, id, static_cast<jint>(value));
    clearException(e);
    return true;
}

bool JniHost::callInt(const std::string& method, int& result) {
    JNIEnv* e = env();
    jclass cls = nullptr;
    jmethodID id = e ? lookup(e, method.c_str(), "()I", cls) : nullptr;
    if (!id) return false;
    jint value = e->CallStaticIntMethod(cls, id);
    // The value means nothing after an exception, so the result becomes 0 while the call still
    // returns true.
    result = clearException(e) ? 0 : static_cast<int>(value);
    return true;
}

bool JniHost::callString(const std::string& method, std::string& result) {
    JNIEnv* e = env();
    jclass cls = nullptr;
    jmethodID id = e ? lookup(e, method.c_str(), "()Ljava/lang/String;", cls) : nullptr;
    if (!id) return false;
    jobject text = e->CallStaticObjectMethod(cls, id);
    result = clearException(e) ? std::string() : utf8(e, static_cast<jstring>(text));
    // On an attached thread that does not return to Java, local references would pile up, so they
    // are freed by hand.
    if (text) e->DeleteLocalRef(text);
    return true;
}

std::string JniHost::utf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    jclass stringClass = env->GetObjectClass(text);
    // GetStringUTFChars would give JNI's modified UTF-8, which writes an emoji as two surrogates
    // of 3 bytes each; getBytes gives the standard 4 bytes.
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    env->DeleteLocalRef(stringClass);
    if (clearException(env) || !getBytes) return {};
    jstring charset = env->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    env->DeleteLocalRef(charset);
    if (clearException(env) || !bytes) return {};
    std::string out(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    if (!out.empty())
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(&out[0]));
    env->DeleteLocalRef(bytes);
    return out;
}

#endif
