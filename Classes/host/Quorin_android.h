#pragma once
// The game's side of the host bridge: advertising, sharing, store pages, the contact form, the guide
// and exit. Each call writes its log line; a method the host lacks gives its "missing" line and the
// neutral result (empty text, false), and the game goes on either way.
#include <functional>
#include <string>

class HostInterface;

class Quorin_android {
  public:
    // Told of each photo shared, after the host was asked (also when it lacks the method).
    using ShareListener = std::function<void(int photo)>;

    // The game's bridge, built on first use: it talks to the default host of the moment.
    static Quorin_android& shared();

    // A given host (not owned; null means the default host of the moment, see setDefaultHost) and who
    // keeps the share bookkeeping.
    explicit Quorin_android(HostInterface* host = nullptr, ShareListener onShared = nullptr);
    void setShareListener(ShareListener onShared);

    // The host the bridges made from now on use: the Android glue sets the JNI host at library load.
    // Without one, the desktop host. Not owned; it lives for the process.
    static void setDefaultHost(HostInterface* host);
    static HostInterface* defaultHost();

    std::string c2d_get_umeng_channel();
    std::string c2d_get_game_version();
    std::string c2d_get_game_code();
    void c2d_hideAd();
    void c2d_ShowInterstitialAd();
    void c2d_showAd();
    void c2d_exit_game();
    void c2d_moregames();
    // False when the host has no "more games" page (the title then shows no button for it).
    bool canShowMoreGames() const;
    // Shares a photo, then tells the share listener.
    void c2d_goShare(int photo);
    void c2d_goContact();
    // Asks the host to start the game again in `language`; false when it has no way to (the game then
    // switches by itself).
    bool c2d_chooseLanguage(int language);
    bool canShowGBA();
    void showGBA();
    void facebookAttention();

    // The host's callbacks (the JNI exports forward to these).
    static void activeCallback();   // "active call back ok" on standard output
    static void commentCallback();  // rated: "cantalk_y" = false, store flushed

  private:
    void callVoid(const char* method, const char* onCall, const char* onMissing);
    std::string callString(const char* method);
    HostInterface* host() const;

    HostInterface* host_;
    ShareListener onShared_;
};
