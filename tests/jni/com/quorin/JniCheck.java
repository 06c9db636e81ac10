package com.quorin;

import java.util.Arrays;
import java.util.List;

// Loads the game library into this JVM and checks the bridge both ways. Arguments: the game library,
// the probe library, a scratch directory. Prints "jni bridge ok" when every check holds.
public class JniCheck {
    static int failures = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    static void expect(String op, String expected) {
        String got = Probe.call(op);
        check(expected.equals(got), op + ": expected \"" + expected + "\", got \"" + got + "\"");
    }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        Probe.open(args[2]);

        expect("channel", "应用宝");
        expect("version", "1.0.3");
        expect("code", "");
        expect("guide", "true");
        expect("showAd", "");
        expect("contact", "");
        check(Probe.logged("try to c2d_showAd") && !Probe.logged("c2d_showAd not found"), "showAd reached");
        expect("hideAd", "");
        check(Probe.logged("c2d_hideAd not found"), "a missing method logs its line");
        expect("showGBA", "");
        check(Probe.logged("c2d_showGBA not found"), "missing c2d_showGBA");
        expect("moregames", "");
        check(Probe.logged("c2d_moregames not found"), "a method of another signature counts as missing");
        expect("follow", "");
        expect("channel", "应用宝");  // a Java exception left nothing pending
        expect("share 7", "300 1");
        expect("share 7", "300 2");
        expect("share 9", "600 3");

        List<String> expected = Arrays.asList("channel", "version", "code", "canShowGBA", "showAd", "contact",
                "follow", "channel", "share 7", "share 7", "share 9");
        check(Quorin.calls.equals(expected), "host calls " + Quorin.calls);

        check(Probe.pref("cantalk_y"), "cantalk_y starts true");
        new Layer().cactive();
        new Base().comment();
        check(!Probe.pref("cantalk_y"), "comment sets cantalk_y to false");

        if (failures == 0) System.out.println("jni bridge ok");
        System.out.flush();
        System.exit(failures == 0 ? 0 : 1);
    }
}
