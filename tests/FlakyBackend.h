// A store's backend that fails every write while told to, like a full disk that gets freed.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/PrefStore.h"

class FlakyBackend final : public engine::PrefBackend {
public:
    FlakyBackend(engine::MemoryPrefBackend& stored, bool& failing) : stored_(stored), failing_(failing) {}
    std::map<std::string, engine::PrefValue> Load() override { return stored_.Load(); }
    bool Write(const std::map<std::string, std::optional<engine::PrefValue>>& batch) override {
        ++writes;
        return !failing_ && stored_.Write(batch);
    }
    std::string Describe() const override { return "flaky disk"; }
    std::string LastError() const override { return "disk full"; }
    int writes = 0;

private:
    engine::MemoryPrefBackend& stored_;
    bool& failing_;
};
