/*
 * Steps a sequence that is either a coroutine frame or a hand-written IEnumerator, with finished_
 * as the common end mark. MoveNext advances whichever is held, and Current then reads the value
 * from the promise or the IEnumerator.
 */
#include "engine/Enumerator.h"

#include "base/Errors.h"

namespace Engine {

namespace {
// Current() of an empty or hand-written-but-missing sequence; never written through by the engine.
YieldValue& EmptyValue() {
    thread_local YieldValue empty;
    empty = YieldValue();
    return empty;
}
}  // namespace

Enumerator::Enumerator(std::unique_ptr<IEnumerator> steps) noexcept
    : steps_(std::move(steps)), finished_(steps_ == nullptr) {}

// Copying a coroutine handle does not clear the source, so it is exchanged for null; otherwise
// both destructors would destroy one frame.
Enumerator::Enumerator(Enumerator&& other) noexcept
    : handle_(std::exchange(other.handle_, {})), steps_(std::move(other.steps_)),
      finished_(std::exchange(other.finished_, true)) {}

Enumerator& Enumerator::operator=(Enumerator&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, {});
        steps_ = std::move(other.steps_);
        finished_ = std::exchange(other.finished_, true);
    }
    return *this;
}

Enumerator::~Enumerator() { Release(); }

void Enumerator::Release() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
    steps_.reset();
    finished_ = true;
}

bool Enumerator::MoveNext() {
    if (finished_) return false;
    if (steps_) {
        bool more = false;
        try {
            more = steps_->MoveNext();
        } catch (...) {
            finished_ = true;
            throw;
        }
        if (!more) finished_ = true;
        return more;
    }
    // An empty enumerator counts as finished and has returned above, so the handle is non-null
    // here.
    promise_type& promise = handle_.promise();
    if (promise.running) throw InvalidOperationError("Enumerator.MoveNext called from inside its own step");
    promise.running = true;
    handle_.resume();
    // Reached even when the body threw: the promise stores the exception and the frame suspends at
    // its end, so resume returns normally and the error is rethrown below.
    promise.running = false;
    if (handle_.done()) {
        finished_ = true;
        if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
        return false;
    }
    return true;
}

YieldValue& Enumerator::Current() {
    if (handle_) return handle_.promise().current;
    if (steps_) return steps_->Current();
    return EmptyValue();
}

}  // namespace Engine
