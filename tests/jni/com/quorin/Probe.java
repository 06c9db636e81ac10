package com.quorin;

// Drives the game's bridge from the JVM (natives in tests/jni/Probe.cpp).
public class Probe {
    // Opens the preference store in `dir` with "cantalk_y" true and starts collecting log lines.
    public static native void open(String dir);
    // Runs one bridge operation and returns its result as text.
    public static native String call(String op);
    public static native boolean logged(String line);
    public static native boolean pref(String key);
}
