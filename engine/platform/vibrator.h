#pragma once

namespace stage {

// The device's vibration motor. Fire and forget. The page asks the browser; the desktop, tests and
// headless runs get the built-in vibrator, which only logs a `vibrate` event.
class Vibrator {
public:
    virtual ~Vibrator() = default;

    virtual void vibrate(int milliseconds) = 0;
    virtual void cancel() = 0;

    // The vibrator the game uses: the one installed last, or the built-in logging one.
    static Vibrator& shared();
    // Not owned; null puts the built-in vibrator back.
    static void setShared(Vibrator* vibrator);
};

// The built-in vibrator: a `vibrate` event, nothing felt; a cancel leaves no trace.
class LoggedVibrator final : public Vibrator {
public:
    void vibrate(int milliseconds) override;
    void cancel() override {}
};

} // namespace stage
