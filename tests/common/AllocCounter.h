#pragma once
// Counts global heap allocations of the whole process. Link the alloc_counter library to enable it.
//
//   AllocCounter::Scope scope;   ... work ...   EXPECT_EQ(scope.Allocations(), 0u);

#include <cstdint>

namespace AllocCounter {

/// Allocations made through the global operator new since the process started.
std::uint64_t Total() noexcept;

/// Counts the allocations made between its construction and each call of Allocations().
class Scope {
public:
    Scope() noexcept : start_(Total()) {}
    [[nodiscard]] std::uint64_t Allocations() const noexcept { return Total() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace AllocCounter
