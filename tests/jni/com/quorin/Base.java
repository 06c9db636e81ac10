package com.quorin;

public class Base {
    public native void comment();
}
