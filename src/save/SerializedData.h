#pragma once

#include <string>

#include "engine/JsonSerializer.h"
#include "engine/Reflect.h"
#include "save/ISerializedData.h"
#include "save/SaveSettingsAttribute.h"

namespace Tavro::Save {

/// Base of every document type T (which derives from SerializedData<T> and declares `saveSettings`). Its two
/// fields come first in the file, before the fields T adds with ENGINE_REFLECT.
template <class T>
class SerializedData : public ISerializedData {
public:
    std::string applicationVersionAtLastSave;
    int currentFileIdx = 0;

    void SetApplicationVersionAtLastSave(std::string version) override {
        applicationVersionAtLastSave = std::move(version);
    }
    [[nodiscard]] int CurrentFileIdx() const override { return currentFileIdx; }
    void SetCurrentFileIdx(int index) override { currentFileIdx = index; }

    void OnBeforeSave() override {}
    /// Called by the store after the document was read from a file; a throw makes that file count as unreadable.
    virtual void OnAfterLoad() {}

    [[nodiscard]] const SaveSettingsAttribute& Settings() const override {
        static_assert(SaveDocument<T>, "a document type declares saveSettings and a constructor without arguments");
        static_assert(T::saveSettings.backupNumber >= 1, "a document rotates over one file or more");
        static constexpr SaveSettingsAttribute settings = T::saveSettings;
        return settings;
    }
    [[nodiscard]] std::string ToJsonText(bool pretty) const override {
        return Engine::JsonSerializer::ToText(static_cast<const T&>(*this), pretty);
    }

    ENGINE_REFLECT(SerializedData, applicationVersionAtLastSave, currentFileIdx)
};

}  // namespace Tavro::Save
