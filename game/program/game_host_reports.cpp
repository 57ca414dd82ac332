/*
 * Hands each host report on to a static function of CommonClass or NativeAlert with its arguments
 * unchanged, keeping no state of its own between calls.
 */
#include "program/game_host_reports.h"

#include "app/CommonClass.h"
#include "app/NativeAlert.h"

void GameHostReports::videoDone() {
    CommonClass::VideoDone();
}

void GameHostReports::videoFail() {
    CommonClass::VideoFail();
}

void GameHostReports::pause() {
    CommonClass::Pause();
}

void GameHostReports::resume() {
    CommonClass::Resume();
}

void GameHostReports::scaleMyView(bool loaded) {
    CommonClass::ScaleMyView(loaded);
}

void GameHostReports::alertDidDismiss(const std::string& alertId, int button) {
    NativeAlert::alertDidDismiss(alertId, button);
}
