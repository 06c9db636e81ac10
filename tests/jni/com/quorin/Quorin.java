package com.quorin;

import java.util.ArrayList;
import java.util.List;

// The host side of the bridge, as a test host: a few methods are missing on purpose (c2d_hideAd,
// c2d_ShowInterstitialAd, c2d_showGBA), c2d_moregames has the wrong signature and
// c2d_facebookAttention throws.
public class Quorin {
    public static final List<String> calls = new ArrayList<>();

    public static String c2d_get_umeng_channel() {
        calls.add("channel");
        return "应用宝";
    }

    public static String c2d_get_game_version() {
        calls.add("version");
        return "1.0.3";
    }

    public static String c2d_get_game_code() {
        calls.add("code");
        return "";
    }

    public static void c2d_showAd() {
        calls.add("showAd");
    }

    public static int c2d_canShowGBA() {
        calls.add("canShowGBA");
        return 1;
    }

    public static void c2d_goShare(int photo) {
        calls.add("share " + photo);
    }

    public static int c2d_moregames() {
        calls.add("moregames with the wrong signature");
        return 0;
    }

    public static void c2d_goContact() {
        calls.add("contact");
    }

    public static void c2d_exit_game() {
        calls.add("exit");
    }

    public static void c2d_facebookAttention() {
        calls.add("follow");
        throw new IllegalStateException("no network");
    }
}
