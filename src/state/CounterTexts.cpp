// The counters' two events, one pair per app.
#include "state/CounterTexts.h"

#include "platform/App.h"

namespace quartet {
namespace {

struct CounterEvents {
    engine::Event<CounterShown&> shown;
    engine::Event<const CounterCounted&> counted;
};

}  // namespace

engine::Event<CounterShown&>& CounterTexts::Shown() { return engine::app().Static<CounterEvents>().shown; }

engine::Event<const CounterCounted&>& CounterTexts::Counted() {
    return engine::app().Static<CounterEvents>().counted;
}

}  // namespace quartet
