#pragma once
// Enumerator: a resumable step sequence. Written either as a C++20 coroutine returning Enumerator, or by hand as
// an IEnumerator. Engine coroutines (SceneComponent::StartCoroutine) and the game's own routines step it.
//
//   Engine::Enumerator Blink(Engine::Ref<Light> light) {      // parameters by value: the frame outlives the call
//       for (int i = 0; i < 3; ++i) {
//           light->on = !light->on;
//           co_yield Engine::WaitSeconds{0.25f};
//       }
//       co_yield Nested();                                     // stepped first until it ends
//   }

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Engine {

class YieldValue;

/// Yield nothing: wait one step (`co_yield Engine::Yield::Frame;` or `co_yield nullptr;`).
enum class Yield { Frame };

/// Wait for this much scaled time (engine coroutines only; a plain stepper treats it as one step).
struct WaitSeconds {
    float seconds = 0.0f;
};

/// A hand-written step sequence. MoveNext runs to the next yield and answers whether the sequence goes on;
/// Current holds what was yielded last.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    [[nodiscard]] virtual YieldValue& Current() = 0;
};

/// A move-only handle on a step sequence (a coroutine frame or a hand-written IEnumerator), owned by the handle.
///
/// A coroutine starts lazily: nothing of its body runs before the first MoveNext. MoveNext returns false once the
/// sequence has finished and never resumes a finished frame. An exception thrown by the body is stored and rethrown
/// by the MoveNext that ran into it; the sequence counts as finished afterwards. Calling MoveNext from inside the
/// sequence's own body fails with InvalidOperationError. Destroying (or assigning over) the handle of a sequence
/// whose body is running further up the stack is not allowed: stop stepping it and drop it afterwards, as the
/// engine's coroutine scheduler does.
class Enumerator {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// An empty enumerator: finished, MoveNext returns false.
    Enumerator() noexcept = default;
    explicit Enumerator(std::unique_ptr<IEnumerator> steps) noexcept;
    Enumerator(Enumerator&& other) noexcept;
    Enumerator& operator=(Enumerator&& other) noexcept;
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;
    ~Enumerator();

    /// Runs the sequence to its next yield: true when it yielded, false when it has finished (now or before).
    bool MoveNext();

    /// What the sequence yielded last (nothing before the first MoveNext). Borrowed: valid until the next MoveNext.
    [[nodiscard]] YieldValue& Current();
    [[nodiscard]] const YieldValue& Current() const { return const_cast<Enumerator*>(this)->Current(); }

    /// True once MoveNext has returned false, and for an empty enumerator.
    [[nodiscard]] bool IsFinished() const noexcept { return finished_; }
    /// True when the handle holds a sequence (finished or not).
    [[nodiscard]] bool IsValid() const noexcept { return handle_ || steps_; }

private:
    explicit Enumerator(Handle handle) noexcept : handle_(handle), finished_(false) {}
    void Release() noexcept;

    Handle handle_{};
    std::unique_ptr<IEnumerator> steps_;
    bool finished_ = true;
};

/// What a step sequence yielded: nothing, a number, a timed wait, or a nested sequence (owned here).
class YieldValue {
public:
    enum class Kind { Nothing, Number, Wait, Nested };

    YieldValue() noexcept = default;
    YieldValue(std::nullptr_t) noexcept {}
    YieldValue(Yield) noexcept {}
    YieldValue(float number) noexcept : kind_(Kind::Number), number_(number) {}
    YieldValue(WaitSeconds wait) noexcept : kind_(Kind::Wait), number_(wait.seconds) {}
    YieldValue(Enumerator nested) noexcept : kind_(Kind::Nested), nested_(std::move(nested)) {}

    [[nodiscard]] Kind GetKind() const noexcept { return kind_; }
    [[nodiscard]] bool IsNothing() const noexcept { return kind_ == Kind::Nothing; }
    [[nodiscard]] bool IsNumber() const noexcept { return kind_ == Kind::Number; }
    [[nodiscard]] bool IsWait() const noexcept { return kind_ == Kind::Wait; }
    [[nodiscard]] bool IsEnumerator() const noexcept { return kind_ == Kind::Nested; }

    /// The yielded number, or the seconds of a wait; 0 otherwise.
    [[nodiscard]] float Number() const noexcept { return number_; }
    /// The nested sequence, or null when the value is none. Borrowed: lives as long as this value.
    [[nodiscard]] Enumerator* Nested() noexcept { return kind_ == Kind::Nested ? &nested_ : nullptr; }

private:
    Kind kind_ = Kind::Nothing;
    float number_ = 0.0f;
    Enumerator nested_;
};

struct Enumerator::promise_type {
    YieldValue current;
    std::exception_ptr error;
    bool running = false;

    Enumerator get_return_object() noexcept { return Enumerator(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) noexcept { return Set(YieldValue()); }
    std::suspend_always yield_value(Yield) noexcept { return Set(YieldValue()); }
    std::suspend_always yield_value(WaitSeconds wait) noexcept { return Set(YieldValue(wait)); }
    std::suspend_always yield_value(Enumerator nested) noexcept { return Set(YieldValue(std::move(nested))); }
    template <class N>
        requires std::is_arithmetic_v<N>
    std::suspend_always yield_value(N number) noexcept {
        return Set(YieldValue(static_cast<float>(number)));
    }

private:
    std::suspend_always Set(YieldValue value) noexcept {
        current = std::move(value);
        return {};
    }
};

}  // namespace Engine
