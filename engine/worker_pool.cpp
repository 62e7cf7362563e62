#include "engine/worker_pool.h"

#include <algorithm>

namespace vortane {

WorkerPool::WorkerPool(unsigned threads)
{
    for (unsigned i = 1; i < threads; ++i)
        workers_.emplace_back([this](std::stop_token stop) { Work(stop); });
}

WorkerPool::~WorkerPool()
{
    for (std::jthread& worker : workers_)
        worker.request_stop();
    wake_.notify_all();
}

WorkerPool& WorkerPool::Shared()
{
    static WorkerPool pool(std::max(1u, std::thread::hardware_concurrency()));
    return pool;
}

void WorkerPool::TakePieces(const std::function<void(std::size_t)>& piece, std::size_t count)
{
    for (std::size_t i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
        piece(i);
        if (remaining_.fetch_sub(1) == 1) {
            std::lock_guard lock(mutex_);
            done_.notify_all();
        }
    }
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& piece)
{
    if (count == 0)
        return;
    {
        std::lock_guard lock(mutex_);
        piece_ = &piece;
        count_ = count;
        next_ = 0;
        remaining_ = count;
        ++generation_;
    }
    wake_.notify_all();
    TakePieces(piece, count);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return remaining_ == 0 && active_ == 0; });
    // A worker that wakes from now on finds nothing to do.
    piece_ = nullptr;
    count_ = 0;
}

void WorkerPool::Work(std::stop_token stop)
{
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [&] { return generation_ != seen; })) {
        seen = generation_;
        if (piece_ == nullptr)
            continue;
        const std::function<void(std::size_t)>* piece = piece_;
        const std::size_t count = count_;
        ++active_;
        lock.unlock();
        TakePieces(*piece, count);
        lock.lock();
        if (--active_ == 0)
            done_.notify_all();
    }
}

}  // namespace vortane
