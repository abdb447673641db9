// The tutorial's stored flag.
#include "ui/FTUE.h"

#include "platform/App.h"

namespace quartet {

bool FTUE::FtueDone() { return engine::app().prefs().GetInt("FtueDone", 0) == 1; }

void FTUE::SetFtueDone(bool value) { engine::app().prefs().SetInt("FtueDone", value ? 1 : 0); }

}  // namespace quartet
