// A fixed set of threads, started once, that share out numbered pieces of
// work. Starting threads for every stroke would cost more than the stroke.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace vortane {

class WorkerPool {
public:
    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One pool for the program: a thread for every CPU the process may run
    // on, but the caller's.
    static WorkerPool& Shared();

    // The caller's thread and the pool's together.
    unsigned threads() const { return static_cast<unsigned>(workers_.size()) + 1; }

    // Calls piece(i) for every i below count, spread over the pool and the
    // calling thread, and returns when all have run. One Run at a time.
    void Run(std::size_t count, const std::function<void(std::size_t)>& piece);

private:
    void Work();
    // Takes and runs pieces of the word `work` until none is left; returns the last word seen.
    std::uint32_t TakePieces(std::uint32_t work);

    // The current Run in one word, so that taking a piece is one exchange: a
    // serial number in the high 8 bits, the pieces not yet taken below. A
    // piece is only ever taken from the word as it is now, so a worker that
    // wakes late takes from the current Run or from none. Both words are
    // 32 bits, the size that waits directly on the word.
    std::atomic<std::uint32_t> work_{0};
    std::atomic<std::uint32_t> unfinished_{0};  // pieces taken or not, still to end
    // Written by Run before it publishes work_; read only by whoever took a
    // piece, which keeps that Run from returning.
    const std::function<void(std::size_t)>* piece_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<std::jthread> workers_;
};

}  // namespace vortane
