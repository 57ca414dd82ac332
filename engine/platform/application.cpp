#include "engine/platform/application.h"

namespace stage {

namespace {
Application* g_application = nullptr;
} // namespace

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // A newer instance may already have taken the slot; leave it alone then.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::shared() {
    return g_application;
}

} // namespace stage
