#pragma once

#include "conversion/extended_precision.h"
#include "platform/large_block_memory.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace flugweg::platform {

// Runs jobs on a thread of its own, for a window that must keep answering while a long log is
// read or pictured. Only the latest job counts: one started while another waits replaces it,
// and the result of one that was overtaken (or cancelled) while it ran is dropped. A job and
// what it holds are let go of as soon as it has run, and the memory it freed is given back,
// before its result is announced. The thread computes in x87 extended precision, as every
// reading of a log does.
template <typename Result> class LatestJobWorker {
public:
    using Job = std::function<Result()>;

    // `ready` runs on the worker's thread whenever the latest job's result is there: a front
    // end wakes its window's thread from it (posts itself a message), which then takes it.
    explicit LatestJobWorker(std::function<void()> ready)
        : ready_(std::move(ready)), thread_([this] { run(); }) {}
    // Waits for a job that is running, then ends the thread.
    ~LatestJobWorker() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            pending_ = nullptr;
        }
        changed_.notify_all();
        thread_.join();
    }
    LatestJobWorker(const LatestJobWorker&) = delete;
    LatestJobWorker& operator=(const LatestJobWorker&) = delete;

    void start(Job job) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            pending_ = std::move(job);
            ++latest_;
            result_.reset();
        }
        changed_.notify_all();
    }
    // Drops the job not yet run, the result of the one running and a result not yet taken.
    void cancel() {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_ = nullptr;
        ++latest_;
        result_.reset();
    }
    // The latest job's result once it is there, handed out once.
    std::optional<Result> take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::optional<Result> result = std::move(result_);
        result_.reset();
        return result;
    }
    // The latest job waits or runs.
    bool busy() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return pending_ != nullptr || (running_ && runningJob_ == latest_);
    }

private:
    void run() {
        // For the thread's life: Windows starts every thread but the first at 53 bits.
        const ExtendedPrecision precision;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stop_ || pending_ != nullptr; });
            if (stop_) {
                return;
            }
            Job job = std::move(pending_);
            pending_ = nullptr;
            runningJob_ = latest_;
            running_ = true;
            lock.unlock();

            std::optional<Result> result(job());
            job = nullptr;       // what the job held goes now, not when the next one comes
            returnFreedMemory(); // and what it needed on the way
            lock.lock();
            running_ = false;
            if (runningJob_ != latest_) { // overtaken or cancelled meanwhile
                lock.unlock();
                result.reset();
                lock.lock();
                continue;
            }
            result_ = std::move(result);
            lock.unlock();
            ready_();
            lock.lock();
        }
    }

    std::function<void()> ready_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Job pending_;
    std::uint64_t latest_ = 0;     // counts the jobs started and the cancels
    std::uint64_t runningJob_ = 0; // the count of the job running
    bool running_ = false;
    bool stop_ = false;
    std::optional<Result> result_;
    std::thread thread_; // last: it starts when everything above is there
};

} // namespace flugweg::platform
