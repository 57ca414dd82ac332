/*
 * Builds the parts of a game-over popup under the node it is given and hands back pointers to
 * them, so that the caller can go on working with each piece. No state is kept between calls:
 * calling a builder twice on one popup adds a second set over the first.
 */
#include "minigames/arcade_popup.h"

#include "app/shared_effects.h"

#include "engine/scene/label.h"
#include "engine/scene/sprite.h"

#include <string>

namespace {

constexpr float kDimmerScale = 1.4f;
constexpr stage::Color4B kScoreOutline{55, 145, 207, 255};

stage::Label* addScoreLabel(stage::Node* popup, stage::Vec2 at, int value) {
    stage::Label* label = stage::Label::createWithTTF("0", "Shrikhand-Regular.ttf", 50.0f);
    label->setString(std::to_string(value));
    label->setPosition(at);
    label->enableOutline(kScoreOutline, 3);
    popup->addChild(label);
    return label;
}

} // namespace

PopupDimmers addPopupDimmers(stage::Node* popup, stage::Vec2 centre) {
    PopupDimmers dimmers;
    dimmers.first = createSprite(popup, "TransparentBg.png", centre, 0, kDimmerScale, kDimmerScale);
    dimmers.second = createSprite(popup, "TransparentBg.png", centre, 0, kDimmerScale, kDimmerScale);
    return dimmers;
}

GameOverBoard addGameOverBoard(stage::Node* popup, float visibleWidth, int score, int best) {
    GameOverBoard board;
    // Only the ribbon follows the visible width: at 768 it lands on x 384, the column of the
    // captions and scores.
    board.gameOver = createSprite(popup, "GameOver.png", {visibleWidth / 2.0f, 820.0f}, 0, 1.0f, 1.0f);
    board.home = createSprite(popup, "HomeBtn.png", {240.0f, 235.0f}, 0, 1.0f, 1.0f);
    board.retry = createSprite(popup, "RetryBtn.png", {526.0f, 235.0f}, 0, 1.0f, 1.0f);
    board.yourScore = createSprite(popup, "YourScore.png", {384.0f, 590.0f}, 0, 1.0f, 1.0f);
    // Each number sits 50 units below its caption: 540 under 590, and 405 under 455.
    board.score = addScoreLabel(popup, {384.0f, 540.0f}, score);
    board.highScoreCaption = createSprite(popup, "High-Scorelbl.png", {384.0f, 455.0f}, 0, 1.0f, 1.0f);
    board.best = addScoreLabel(popup, {384.0f, 405.0f}, best);
    return board;
}
