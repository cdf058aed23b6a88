#pragma once
// An event of a control or form: one handler, assigned by the form that owns the control.
// Raising an event without a handler does nothing.

#include <functional>
#include <utility>

namespace qv::ui {

template <class... Args>
class Event {
public:
    Event& operator=(std::function<void(Args...)> handler)
    {
        handler_ = std::move(handler);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(handler_); }
    void operator()(Args... args) const
    {
        if (handler_) handler_(args...);
    }

private:
    std::function<void(Args...)> handler_;
};

}  // namespace qv::ui
