#include "qt_event_loop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace qv::platform {
namespace {

// CLOCK_MONOTONIC, the clock of the tick counter and of the wake-up timer.
std::int64_t MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace

QtEventLoop::QtEventLoop()
{
    wakeFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (wakeFd_ < 0) throw std::runtime_error("no timer descriptor");
    wake_ = new QSocketNotifier(wakeFd_, QSocketNotifier::Read, &owner_);
    QObject::connect(wake_, &QSocketNotifier::activated, &owner_, [this] {
        std::uint64_t expirations = 0;
        [[maybe_unused]] const auto n = ::read(wakeFd_, &expirations, sizeof expirations);
        wakeArmed_ = false;  // it has gone off, which disarms it
    });
}

QtEventLoop::~QtEventLoop()
{
    for (auto& [id, t] : timers_) t.timer->stop();
    delete wake_;
    ::close(wakeFd_);
}

Tick QtEventLoop::TickCount() const
{
    return static_cast<Tick>(MonotonicNs() / 1'000'000);
}

void QtEventLoop::DoEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtEventLoop::ArmWake()
{
    itimerspec when{};
    if (!deadlinesNs_.empty()) {
        const std::int64_t ns = deadlinesNs_.back();
        when.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        when.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    timerfd_settime(wakeFd_, TFD_TIMER_ABSTIME, &when, nullptr);  // all zero disarms
    wakeArmed_ = !deadlinesNs_.empty();
}

void QtEventLoop::PumpUntil(Tick deadline)
{
    const std::int64_t nowNs = MonotonicNs();
    const auto remaining = static_cast<std::int32_t>(deadline - static_cast<Tick>(nowNs / 1'000'000));
    if (remaining <= 0) {
        DoEvents();
        return;
    }
    // The moment the counter turns to `deadline`.
    deadlinesNs_.push_back((nowNs / 1'000'000 + remaining) * 1'000'000);
    ArmWake();
    // Each pass runs what is due before it blocks.
    while (static_cast<std::int32_t>(deadline - TickCount()) > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    deadlinesNs_.pop_back();
    // The enclosing pump's deadline, if any; a wake-up that has gone off needs no disarming.
    if (!deadlinesNs_.empty() || wakeArmed_) ArmWake();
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
    const Tick started = TickCount();
    onTick();
    it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second.running = false;
    // Qt holds back a timer's timeouts while its own slot runs, so a handler that outlasted its
    // interval missed a tick even when none came.
    if (Elapsed(started, TickCount()) >= static_cast<std::uint32_t>(it->second.timer->interval())) it->second.missed = true;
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
