/*
 * Moves a stack's values between the scene and the save database. Start downloads and decodes them
 * and fills the stack, then registers SaveStack to run on upload. _hasEntry follows whether the
 * key is stored, so that emptying the stack deletes it just once.
 */
#include "player/stacks/ResourceObjectStackValueOnlySaveHandler.h"

#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "core/save/SaveJson.h"
#include "core/save/SaveManager.h"
#include "core/services/ZanthLogger.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Base64.h"

bool ResourceStackValues::FitInBytes() const {
    for (int value : values)
        if (value < 0 || value > 255) return false;
    return true;
}

void engine::Serde<ResourceStackValues>::Read(const Json& j, ResourceStackValues& out, ReadContext& ctx) {
    // Values are appended below, so leftovers in a reused object have to go first.
    out.values.clear();
    if (j.is_string()) {
        try {
            for (std::uint8_t byte : Base64Decode(j.get_ref<const std::string&>())) out.values.push_back(byte);
        } catch (const std::invalid_argument& e) {
            ctx.Fail(e.what());
        }
        return;
    }
    if (!j.is_array()) ctx.Fail(std::string("expected base64 text or an array of values, got ") + JsonTypeName(j));
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        const Json& value = j[i];
        if (!value.is_number_integer()) ctx.Fail(std::string("expected a whole number, got ") + JsonTypeName(value));
        // The unsigned case compares at 64 bits, so 3000000000 is caught before get<int>() could
        // narrow it.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                       : value.get<std::int64_t>() < 0)
            ctx.Fail("expected a value from 0 to " + std::to_string(std::numeric_limits<int>::max()) + ", got " +
                     value.dump());
        out.values.push_back(value.get<int>());
    }
}

engine::Json engine::Serde<ResourceStackValues>::Write(const ResourceStackValues& v, WriteContext&) {
    // One large value switches the whole list: {5, 300} is written as an array of ints, {5, 200}
    // as two bytes in Base64.
    if (!v.FitInBytes()) return Json(v.values);
    std::vector<std::uint8_t> bytes(v.values.begin(), v.values.end());
    return Base64Encode(bytes);
}

void ResourceObjectStackValueOnlySaveHandler::Start() {
    // Saving without restoring would delete what is stored.
    if (!_resourceStack || !_resource) {
        ZanthLogger::LogError("Stack save handler on " + gameObject().name() + " has no " +
                                  (_resourceStack ? "resource" : "stack") + "; '" + _saveSystemKey +
                                  "' is neither restored nor saved",
                              this);
        return;
    }
    if (!SaveManager::HasInstance()) {
        ZanthLogger::LogError("Stack save handler on " + gameObject().name() + " finds no save manager; '" +
                                  _saveSystemKey + "' is neither restored nor saved",
                              this);
        return;
    }
    // Restoring comes before registering: a save of the still empty stack would delete the entry
    // if it ran in between.
    PopulateStack(DownloadValues());
    _onUpload = SaveManager::AddOnUpload([this] { SaveStack(); });
}

void ResourceObjectStackValueOnlySaveHandler::OnDestroy() { SaveManager::RemoveOnUpload(_onUpload); }

std::vector<int> ResourceObjectStackValueOnlySaveHandler::DownloadValues() {
    engine::Json stored;
    if (!SaveManager::TryDownload(_saveSystemKey, stored)) return {};
    // Set before the content is looked at, so a null or unreadable entry is also deleted when an
    // empty stack is saved.
    _hasEntry = true;
    if (stored.is_null()) return {};
    ResourceStackValues values;
    std::string error;
    if (SaveSystem::FromSaveJson(stored, values, error)) return values.values;
    // Kept aside, since the next save of the empty stack deletes the key.
    const std::string asideKey = _saveSystemKey + ".corrupt";
    ZanthLogger::LogError(fmt::format("Saved stack under key '{}' can't be read ({}); the stack starts empty and the "
                                      "entry is kept under '{}'",
                                      _saveSystemKey, error, asideKey),
                          this);
    SaveManager::Upload(asideKey, stored);
    return {};
}

void ResourceObjectStackValueOnlySaveHandler::PopulateStack(const std::vector<int>& values) {
    // Checked again because callers other than Start can reach this.
    if (values.empty() || !_resourceStack || !_resource) return;
    std::vector<ResourceObject*> objects;
    objects.reserve(values.size());
    // The list order becomes the slot order, so the first value ends up at the bottom, as
    // SaveStack wrote it.
    for (int value : values) objects.push_back(ResourceObjectPool::Get(_resource, value));
    _resourceStack->InitializeWithObjects(objects);
}

void ResourceObjectStackValueOnlySaveHandler::SaveStack() {
    // Without a stack the stored entry stays as it is; only a stack known to be empty deletes it.
    if (!_resourceStack) return;
    if (!_resourceStack->HasObject()) {
        // Only once: a delete marks the database for writing.
        if (_hasEntry) SaveManager::Delete(_saveSystemKey);
        _hasEntry = false;
        return;
    }
    ResourceStackValues values;
    for (const ResourceObject* object : _resourceStack->GetObjectList()) values.values.push_back(object->Value());
    SaveManager::Upload(_saveSystemKey, values);
    // Lets a later save of an emptied stack know there is a key to delete.
    _hasEntry = true;
}
