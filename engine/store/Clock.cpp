#include "engine/store/Clock.h"

#include <ctime>
#include <mutex>
#include <utility>

namespace engine {

namespace {

std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<std::int64_t()>& source() {
    static std::function<std::int64_t()> fn;
    return fn;
}

}  // namespace

std::int64_t Clock::now() {
    std::function<std::int64_t()> fn;
    {
        std::lock_guard<std::mutex> lock(sourceMutex());
        fn = source();
    }
    if (fn) return fn();
    return static_cast<std::int64_t>(std::time(nullptr));
}

void Clock::setSource(std::function<std::int64_t()> fn) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    source() = std::move(fn);
}

}  // namespace engine
