// Named factories for prefabricated objects ("ResultPopup", "Cell", ...). Instantiate builds the
// object under a parent, names it after the template and runs the creation step of everything it
// made before returning.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/GameObject.h"

namespace engine {

class Templates {
public:
    using Factory = std::function<void(GameObject& root)>;
    void Register(const std::string& name, Factory build) { factories_[name] = std::move(build); }
    bool Has(const std::string& name) const { return factories_.count(name) != 0; }
    // nullptr when no template has that name.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
