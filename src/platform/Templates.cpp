// Template instantiation.
#include "platform/Templates.h"

#include <cstdio>

#include "platform/App.h"
#include "platform/Diagnostics.h"

namespace engine {

// Finds the factory by name, lets it fill a new root in the current scene and flushes creation
// last, once its parts exist; an unknown name is reported and creates nothing.
GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        engine::ReportLine() << "quartet: no template named \"" << name << "\"";
        return nullptr;
    }
    Scene& scene = App::Current().scene();
    GameObject& root = scene.CreateObject(name, parent);
    it->second(root);
    scene.FlushCreation();
    return &root;
}

}  // namespace engine
