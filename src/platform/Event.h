// An event whose listeners belong to components: a listener whose component is gone is skipped
// (and dropped), never called on freed memory. Listeners run in subscription order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    void Subscribe(std::weak_ptr<void> ownerLife, std::function<void(Args...)> listener) {
        listeners_.push_back({std::move(ownerLife), std::move(listener)});
    }
    void Raise(Args... args) {
        auto snapshot = listeners_;
        for (auto& l : snapshot)
            if (!l.life.expired()) l.fn(args...);
        std::erase_if(listeners_, [](const Listener& l) { return l.life.expired(); });
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    struct Listener {
        std::weak_ptr<void> life;
        std::function<void(Args...)> fn;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
