// A fresh app with in-memory services for engine tests, stepped at 60 frames per second.
#pragma once

#include <gtest/gtest.h>

#include "platform/App.h"

class EngineTest : public ::testing::Test {
protected:
    engine::App app{engine::AppServices{}};
    engine::Scene& scene = app.scene();

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) app.Frame(dt);
    }
};
