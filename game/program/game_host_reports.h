#pragma once

#include "scenario/runner.h"

#include <string>

// A scenario's host reports, handled as the Java host's native calls are: by the game's bridge.
class GameHostReports final : public scenario::HostReports {
public:
    void videoDone() override;
    void videoFail() override;
    void pause() override;
    void resume() override;
    void scaleMyView(bool loaded) override;
    void alertDidDismiss(const std::string& alertId, int button) override;
};
