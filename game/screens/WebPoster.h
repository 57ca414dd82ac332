#pragma once

#include "app/Screen.h"

#include <string>
#include <vector>

namespace stage {
class Sprite;
}

// A promotional poster that slides in over the dimmed title screen. Tapping it opens the promoted
// app's store page; its close button slides it away and the next title screen shows the other poster.
// While it exists it swallows every touch.
class WebPoster : public Screen<WebPoster> {
public:
    WebPoster();

    bool init() override;

private:
    void addTaps();
    void Close();
    // After the slide-out: the other poster next time.
    void PosterGone();
    // "PosterNo" as an index of the lists.
    std::size_t posterIndex() const;

    stage::Sprite* Black_Bg = nullptr;
    stage::Sprite* Poster_Sprite = nullptr;
    stage::Sprite* Close_Btn = nullptr;
    std::vector<std::string> Poster_Names;
    std::vector<std::string> Store_Links;
    bool m_closing = false;
};
