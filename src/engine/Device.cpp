/*
 * Holds the device names in one lazily built State that the getters, setters and reset share. The
 * getters return references into it, so a later set or reset shows through a reference already
 * held.
 */
#include "engine/Device.h"

#include <unistd.h>

#include <array>
#include <utility>

namespace Engine {
namespace {

std::string HostName() {
    std::array<char, 256> buffer{};
    // Passing one byte less than the zeroed buffer holds keeps a terminator at the end, even for a
    // truncated name.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') return "localhost";
    return std::string(buffer.data());
}

struct State {
    std::string graphicsName = "Null Device";
    std::string deviceName = HostName();
    std::string deviceModel = "PC";
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

const std::string& Device::GraphicsName() { return GetState().graphicsName; }
const std::string& Device::DeviceName() { return GetState().deviceName; }
const std::string& Device::DeviceModel() { return GetState().deviceModel; }

void Device::SetGraphicsName(std::string name) { GetState().graphicsName = std::move(name); }
void Device::SetDeviceName(std::string name) { GetState().deviceName = std::move(name); }
void Device::SetDeviceModel(std::string model) { GetState().deviceModel = std::move(model); }
void Device::ResetForTests() { GetState() = State{}; }

}  // namespace Engine
