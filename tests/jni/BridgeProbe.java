package org.quillmere.jnitest;

/** Test-only natives (bridge_probe.cpp): make the game's host calls and read back its state. */
final class BridgeProbe {
    private BridgeProbe() {}

    static native void reset();
    static native boolean hostIsJni();

    static native void fullAd();
    static native void showBannerAd();
    static native void hideBannerAd();
    static native void videoAd();
    static native void exitPopup();
    static native void vibrate(int milliseconds);
    static native void cancelVibrate();
    static native boolean adShowing();
    static native boolean callMissing(String classPath, String method);

    static native void showPrompt(String title, String message, String cancel, String confirm, String other,
                                  int tag);
    static native void showPlain(String title, String message, String cancel);
    /** One "tag:button" line per callback the game received. */
    static native String answers();
    static native int waitingAlerts();
    static native boolean popupTap();
    static native void setPopupTap(boolean value);

    static native void setWhichLevel(int level);
    static native String logLines();
    static native String messageBoxes();
    static native boolean paused();
    static native void runScene();
    static native float sceneScaleY();
    static native boolean adLoaded();
    static native float adScaleRatio();
}
