package com.quorin;

public class Layer {
    public native void cactive();
}
