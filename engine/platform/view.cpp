#include "engine/platform/view.h"

#include <algorithm>
#include <utility>

namespace stage {

namespace {
ContextAttributes g_contextAttributes;
} // namespace

View::View(std::string title, Size frameSize) : m_title(std::move(title)), m_frameSize(frameSize) {
    updateScale();
}

void View::setContextAttributes(const ContextAttributes& attributes) {
    g_contextAttributes = attributes;
}

ContextAttributes View::contextAttributes() {
    return g_contextAttributes;
}

void View::setFrameSize(Size pixels) {
    m_frameSize = pixels;
    updateScale();
}

void View::setDesignResolutionSize(Size design) {
    // NOTE: a zero design size would divide by zero in every conversion; keep the old one.
    if (design.width <= 0.0f || design.height <= 0.0f)
        return;
    m_designSize = design;
    updateScale();
}

void View::setFit(Fit fit) {
    m_fit = fit;
    updateScale();
}

Vec2 View::windowToDesign(Vec2 windowPixel) const {
    const float top = m_visibleOrigin.y + m_visibleSize.height;
    return {m_visibleOrigin.x + windowPixel.x / m_scaleX, top - windowPixel.y / m_scaleY};
}

Vec2 View::designToWindow(Vec2 designPoint) const {
    const float top = m_visibleOrigin.y + m_visibleSize.height;
    return {(designPoint.x - m_visibleOrigin.x) * m_scaleX, (top - designPoint.y) * m_scaleY};
}

void View::updateScale() {
    if (m_fit == Fit::Stretch) {
        m_visibleSize = m_designSize;
        m_visibleOrigin = {};
    }
    // A minimised window reports 0 x 0; keep the last usable factors rather than dividing by zero.
    if (m_frameSize.width <= 0.0f || m_frameSize.height <= 0.0f)
        return;
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
    if (m_fit == Fit::Stretch)
        return;
    const float scale = std::min(m_scaleX, m_scaleY);
    m_scaleX = scale;
    m_scaleY = scale;
    // The smaller factor fits the design area on one axis; the other axis sees more of the plane.
    m_visibleSize = {std::max(m_designSize.width, m_frameSize.width / scale),
                     std::max(m_designSize.height, m_frameSize.height / scale)};
    m_visibleOrigin = {(m_designSize.width - m_visibleSize.width) / 2.0f,
                       (m_designSize.height - m_visibleSize.height) / 2.0f};
}

} // namespace stage
