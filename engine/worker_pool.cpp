#include "engine/worker_pool.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace vortane {

namespace {

constexpr int kPieceBits = 24;
constexpr std::uint32_t kPiecesMask = (std::uint32_t{1} << kPieceBits) - 1;

std::uint32_t PiecesLeft(std::uint32_t work) { return work & kPiecesMask; }

// The CPUs this process may run on: fewer than the machine has when it is
// pinned to a set of them.
unsigned UsableCpus()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

WorkerPool::WorkerPool(unsigned threads)
{
    for (unsigned i = 1; i < threads; ++i)
        workers_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    stopping_.store(true);
    work_.fetch_add(std::uint32_t{1} << kPieceBits);  // a new word with no pieces
    work_.notify_all();
    workers_.clear();  // joins
}

WorkerPool& WorkerPool::Shared()
{
    static WorkerPool pool(UsableCpus());
    return pool;
}

std::uint32_t WorkerPool::TakePieces(std::uint32_t work)
{
    while (PiecesLeft(work) != 0) {
        if (!work_.compare_exchange_weak(work, work - 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;  // `work` now holds the current word
        (*piece_)(count_ - PiecesLeft(work));
        if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1)
            unfinished_.notify_one();
        work = work_.load(std::memory_order_acquire);
    }
    return work;
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& piece)
{
    if (count == 0)
        return;
    if (workers_.empty() || count > kPiecesMask) {
        for (std::size_t i = 0; i < count; ++i)
            piece(i);
        return;
    }
    piece_ = &piece;
    count_ = count;
    unfinished_.store(static_cast<std::uint32_t>(count), std::memory_order_relaxed);
    const std::uint32_t serial = (work_.load(std::memory_order_relaxed) >> kPieceBits) + 1;
    const std::uint32_t work = (serial << kPieceBits) | static_cast<std::uint32_t>(count);
    work_.store(work, std::memory_order_release);
    // This thread wakes one worker and goes to work; that worker wakes the
    // rest (see Work), so the cost of the wakes is not this thread's.
    work_.notify_one();
    TakePieces(work);
    for (std::uint32_t left = unfinished_.load(std::memory_order_acquire); left != 0;
         left = unfinished_.load(std::memory_order_acquire))
        unfinished_.wait(left, std::memory_order_acquire);
}

void WorkerPool::Work()
{
    for (;;) {
        const std::uint32_t work = work_.load(std::memory_order_acquire);
        if (PiecesLeft(work) > 1)
            work_.notify_all();
        const std::uint32_t seen = TakePieces(work);
        if (stopping_.load())
            return;
        // Sleeps until Run or the destructor publishes a new word; one
        // published since the last look wakes it at once.
        work_.wait(seen, std::memory_order_acquire);
    }
}

}  // namespace vortane
