#pragma once
// A bounded queue between exactly one producer thread and one consumer thread, without locks.

#include <array>
#include <atomic>
#include <cstddef>

namespace sdl_frontend {

template <typename T, std::size_t capacity>
class SpscQueue {
 public:
  // Producer side. False when full.
  bool push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    const std::size_t next = (tail + 1) % slots;
    if (next == head_.load(std::memory_order_acquire)) return false;
    items_[tail] = item;
    tail_.store(next, std::memory_order_release);
    return true;
  }

  // Producer side: whether the consumer has taken everything.
  bool empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_relaxed);
  }

  // Consumer side: the oldest item without taking it, then taking it.
  const T* front() const {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return nullptr;
    return &items_[head];
  }
  void pop() {
    head_.store((head_.load(std::memory_order_relaxed) + 1) % slots, std::memory_order_release);
  }

 private:
  static constexpr std::size_t slots = capacity + 1;
  std::array<T, slots> items_{};
  alignas(64) std::atomic<std::size_t> head_{0};
  alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace sdl_frontend
