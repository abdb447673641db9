// Registers each screen's template with the builder its class provides.
#include "ui/Screens.h"

#include "platform/App.h"
#include "ui/SceneTransition.h"

namespace quartet {

void RegisterScreens(engine::App& app) {
    app.templates().Register("SceneTransition", SceneTransition::BuildTemplate);
}

}  // namespace quartet
