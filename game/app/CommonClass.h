#pragma once

// Class path of the Java host activity: its static methods take the calls below and it declares the
// host's native reports.
extern const char* const HostActivityClassName;
// Class path of the platform's Java helper class, which takes the vibration calls.
extern const char* const HostHelperClassName;

// Calls into the Java host, and what the game does with the host's reports. A host method that cannot
// be found makes its call a no-op.
class CommonClass {
public:
    // A banner is shown. Nothing reads it.
    static bool isAdShowing;

    static void FullAd();
    static void ShowBannerAd();
    static void HideBannerAd();
    static void VideoAd();
    static void ExitPopup();
    static void Vibrate(int milliseconds);
    static void CancelVibrate();

    // Shrinks the running scene vertically to make room for a banner and stores the ratio.
    static void scaleMyView();

    // The host's reports.
    // A rewarded video finished: logged only, no reward.
    static void VideoDone();
    static void VideoFail();
    // The game loop only; sound is left alone. A game the player paused stays paused.
    static void Resume();
    static void Pause();
    // A banner has loaded (true) or not (false, ignored).
    static void ScaleMyView(bool loaded);
};
