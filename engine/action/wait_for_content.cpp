/*
 * Holds back whatever follows in a sequence by using up each step's whole time until the content
 * parts are in, then ends and passes that step's dt on untouched. The file utilities hear of the
 * wait once, and stop() withdraws it.
 */
#include "engine/action/wait_for_content.h"

#include "engine/platform/file_utils.h"

#include <algorithm>

namespace stage {

WaitForContent* WaitForContent::create(int parts) {
    return autoreleased(new WaitForContent(std::max(1, parts)));
}

void WaitForContent::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_waiting = false;
}

float WaitForContent::step(float dt) {
    const FileUtils& files = FileUtils::shared();
    if (!files.contentPartsIn(m_parts)) {
        if (!m_waiting) {
            m_waiting = true;
            // Capped because kAllParts is the largest int, not a real part number.
            files.contentWait(std::min(m_parts, files.contentPartCount()));
        }
        return 0.0f;
    }
    setDone();
    return dt;
}

void WaitForContent::stop() {
    if (m_waiting) {
        m_waiting = false;
        FileUtils::shared().contentWait(0);
    }
    Action::stop();
}

} // namespace stage
