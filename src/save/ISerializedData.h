#pragma once

#include <string>

namespace Tavro::Save {

struct SaveSettingsAttribute;

/// What the save store needs of every document. Implemented by SerializedData<T>, never directly.
class ISerializedData {
public:
    virtual ~ISerializedData() = default;

    /// Write-only: the version is recorded in every file and never read back.
    virtual void SetApplicationVersionAtLastSave(std::string version) = 0;
    [[nodiscard]] virtual int CurrentFileIdx() const = 0;
    virtual void SetCurrentFileIdx(int index) = 0;
    /// Called by the store right before the document is written.
    virtual void OnBeforeSave() = 0;

    /// The settings of the document's type.
    [[nodiscard]] virtual const SaveSettingsAttribute& Settings() const = 0;
    /// The document as JSON text (its own type's fields), indented or compact. Throws Engine::JsonError.
    [[nodiscard]] virtual std::string ToJsonText(bool pretty) const = 0;
};

}  // namespace Tavro::Save
