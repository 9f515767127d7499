#pragma once
// PlayError: a scripted run that cannot go on (a broken level file, a bad tap, a board that never rests).

#include <stdexcept>

namespace Play {

/// The message is meant for the person running the script: it names the tap, the column or the file.
class PlayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Play
