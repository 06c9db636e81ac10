#pragma once
// The Android host: static methods of the Java class "com/quorin/Quorin", looked up through JNI by name
// and signature on the calling thread (attached to the VM when it is not yet). Only built where <jni.h>
// exists (the shared game library for Android and its test).
#if __has_include(<jni.h>)
#include <jni.h>

#include "host/HostInterface.h"

class JniHost : public HostInterface {
  public:
    explicit JniHost(JavaVM* vm);

    bool callVoid(const std::string& method) override;
    bool callVoidInt(const std::string& method, int value) override;
    bool callInt(const std::string& method, int& result) override;
    bool callString(const std::string& method, std::string& result) override;

    // The bytes of a Java string as UTF-8 (through String.getBytes("UTF-8")); empty for null.
    static std::string utf8(JNIEnv* env, jstring text);

  private:
    JNIEnv* env();
    jclass hostClass(JNIEnv* env);
    // The static method, or null (with the pending lookup error cleared) when the class or method is
    // missing.
    jmethodID lookup(JNIEnv* env, const char* name, const char* signature, jclass& cls);

    JavaVM* vm_ = nullptr;
    jclass class_ = nullptr;  // global reference, found at load where the app's class loader is in reach
};
#endif
