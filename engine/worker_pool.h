// A fixed set of threads, started once, that share out numbered pieces of
// work. Starting threads for every stroke would cost more than the stroke.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vortane {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One pool for the program: a thread for every core but the caller's.
    static WorkerPool& Shared();

    // The caller's thread and the pool's together.
    unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

    // Calls piece(i) for every i below count, spread over the pool and the
    // calling thread, and returns when all have run. One Run at a time.
    void Run(std::size_t count, const std::function<void(std::size_t)>& piece);

private:
    void Work(std::stop_token stop);
    void TakePieces(const std::function<void(std::size_t)>& piece, std::size_t count);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t)>* piece_ = nullptr;
    std::size_t count_ = 0;
    std::uint64_t generation_ = 0;
    unsigned active_ = 0;  // workers inside the current Run
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> remaining_{0};
    std::vector<std::jthread> workers_;
};

}  // namespace vortane
