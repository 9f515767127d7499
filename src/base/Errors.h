#pragma once
// The failures the original platform raised, as typed exceptions (see ARCHITECTURE.md "Failures").
// Index out of range and missing keys are std::out_of_range, duplicate keys std::invalid_argument,
// invalid casts std::bad_cast; the two below have no standard counterpart.

#include <stdexcept>
#include <string>

/// A member was reached through a null or dead reference (a missing component, an empty handle).
class NullReferenceError : public std::logic_error {
public:
    explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

/// The object is not in a state that allows the call (an enumerator whose collection changed, a finished routine).
class InvalidOperationError : public std::logic_error {
public:
    explicit InvalidOperationError(const std::string& what) : std::logic_error(what) {}
};

/// The text of the duplicate-key failure, shared by every keyed registry.
inline std::string DuplicateKeyMessage(const std::string& key) {
    return "An item with the same key has already been added. Key: " + key;
}
