#pragma once
// TAVRO_ASSERT guards our own invariants. It is on in every build without NDEBUG (the test builds) and
// compiles to nothing otherwise. A failed assertion throws AssertionError so tests can observe it; code that
// must not throw (hooks, destructors) terminates instead, which is the intended outcome for a broken invariant.
// Expensive checks (whole-structure walks) go behind TAVRO_SANITIZE_CHECKS.

#include <stdexcept>
#include <string>

class AssertionError : public std::logic_error {
public:
    explicit AssertionError(const std::string& what) : std::logic_error(what) {}
};

#ifndef NDEBUG
#define TAVRO_ASSERTS_ENABLED 1
#define TAVRO_ASSERT(cond, message)                                                                   \
    do {                                                                                              \
        if (!(cond))                                                                                  \
            throw ::AssertionError(std::string(__FILE__) + ":" + std::to_string(__LINE__) + ": " +    \
                                   "assertion '" #cond "' failed: " + (message));                     \
    } while (false)
#else
#define TAVRO_ASSERTS_ENABLED 0
#define TAVRO_ASSERT(cond, message) ((void)0)
#endif
