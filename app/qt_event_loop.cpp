#include "qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace qv::platform {

QtEventLoop::QtEventLoop() = default;

QtEventLoop::~QtEventLoop()
{
    for (auto& [id, t] : timers_) t.timer->stop();
}

Tick QtEventLoop::TickCount() const
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<Tick>(ms.count());
}

void QtEventLoop::DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::PumpUntil(Tick deadline)
{
    DoEvents();
    for (;;) {
        const auto remaining = static_cast<std::int32_t>(deadline - TickCount());
        if (remaining <= 0) return;
        // A nested loop runs every event as it comes and sleeps in between; the timer ends it.
        QEventLoop loop;
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
        wake.start(remaining);
        loop.exec();
    }
}

void QtEventLoop::Sleep(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

EventLoop::TimerId QtEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> onTick)
{
    const TimerId id = nextId_++;
    auto* timer = new QTimer(&owner_);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(static_cast<int>(intervalMs == 0 ? 1 : intervalMs));
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { Fire(id); });
    timers_[id] = Timer{timer, std::move(onTick), false, false};
    timer->start();
    return id;
}

void QtEventLoop::Fire(TimerId id)
{
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // A handler that pumps is not re-entered; the ticks it missed run once when it returns.
    if (it->second.running) {
        it->second.missed = true;
        return;
    }
    it->second.running = true;
    const std::function<void()> onTick = it->second.onTick;
    onTick();
    it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.running = false;
    if (it->second.missed) {
        it->second.missed = false;
        QTimer::singleShot(0, &owner_, [this, id] { Fire(id); });
    }
}

void QtEventLoop::StopTimer(TimerId id)
{
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.timer->stop();
    it->second.timer->deleteLater();  // the handler being run may be this timer's
    timers_.erase(it);
}

void QtEventLoop::Post(std::uint32_t delayMs, std::function<void()> fn)
{
    QTimer::singleShot(static_cast<int>(delayMs), Qt::PreciseTimer, &owner_, std::move(fn));
}

}  // namespace qv::platform
