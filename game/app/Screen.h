#pragma once

#include "app/ScreenLayer.h"

#include "engine/scene/scene.h"

#include <new>

// The two factories of a screen class T (declared as `class T : public Screen<T>`).
template <class T> class Screen : public ScreenLayer {
public:
    // The layer, built; null when its build fails.
    static T* create() {
        T* layer = new (std::nothrow) T();
        if (!layer)
            return nullptr;
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    // A new scene holding the built layer as its only child.
    static stage::Scene* createScene() {
        stage::Scene* scene = stage::Scene::create();
        if (T* layer = create())
            scene->addChild(layer);
        return scene;
    }

protected:
    explicit Screen(const ScreenInput& input) : ScreenLayer(input) {}
};
