#pragma once
// The library's two native entry points, called by a host in this order: once at library load, then
// each time the host's drawing surface is created. The desktop host calls them as an Android host does;
// jni/ forwards the JNI callbacks to them.
#ifdef __cplusplus
extern "C" {
#endif

// Library load: keeps the Java VM handle (may be null off Android); returns the JNI version (1.4).
int sprout_native_on_load(void* javaVM);
// Renderer initialisation with the surface size in pixels. The first call sets up the director and
// launches the application; later calls (surface re-created) restore the graphics state.
void sprout_native_init(int width, int height);
// The VM handle given at load.
void* sprout_java_vm(void);

#ifdef __cplusplus
}
#endif
