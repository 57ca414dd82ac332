#include "engine/platform/view.h"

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

Vec2 View::windowToDesign(Vec2 windowPixel) const {
    return {windowPixel.x / m_scaleX, m_designSize.height - windowPixel.y / m_scaleY};
}

Vec2 View::designToWindow(Vec2 designPoint) const {
    return {designPoint.x * m_scaleX, (m_designSize.height - designPoint.y) * m_scaleY};
}

void View::updateScale() {
    // A minimised window reports 0 x 0; keep the last usable factors rather than dividing by zero.
    if (m_frameSize.width <= 0.0f || m_frameSize.height <= 0.0f)
        return;
    m_scaleX = m_frameSize.width / m_designSize.width;
    m_scaleY = m_frameSize.height / m_designSize.height;
}

} // namespace stage
