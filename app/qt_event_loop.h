#pragma once
// The runtime on Qt's event loop: waits block in Qt until the next timer, window event or the
// deadline, so a waiting tool uses no processor time. Deadlines are kept to the tick of the
// millisecond counter by a timer file descriptor, which Qt's millisecond timers cannot do.

#include <QObject>

#include <map>
#include <vector>

#include "platform/event_loop.h"

class QSocketNotifier;
class QTimer;

namespace qv::platform {

class QtEventLoop final : public EventLoop {
public:
    QtEventLoop();
    ~QtEventLoop() override;
    QtEventLoop(const QtEventLoop&) = delete;
    QtEventLoop& operator=(const QtEventLoop&) = delete;

    Tick TickCount() const override;
    void DoEvents() override;
    void PumpUntil(Tick deadline) override;
    void Sleep(std::uint32_t ms) override;
    TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTick) override;
    void StopTimer(TimerId id) override;
    void Post(std::uint32_t delayMs, std::function<void()> fn) override;

private:
    struct Timer {
        QTimer* timer = nullptr;
        std::function<void()> onTick;
        bool running = false;
        bool missed = false;  // a tick came while the handler ran
    };

    void Fire(TimerId id);
    // Wakes the loop when the innermost running pump's deadline comes.
    void ArmWake();

    QObject owner_;  // parent of the timers; posted calls die with the loop
    std::map<TimerId, Timer> timers_;
    TimerId nextId_ = 1;
    int wakeFd_ = -1;
    QSocketNotifier* wake_ = nullptr;
    std::vector<std::int64_t> deadlinesNs_;  // of the pumps running, innermost last
    bool wakeArmed_ = false;                 // set and not gone off yet
};

}  // namespace qv::platform
