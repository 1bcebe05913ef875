// Fuzzes the save-entry reader: any text either reads as a database or is
// refused with a reason; what reads writes back in the stored layout and
// reads again to the same value, and every member converts into the kinds of
// value the game saves or fails with a conversion error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/SaveDocument.h"
#include "core/save/SaveJson.h"
#include "engine/core/OrderedMap.h"

using SaveSystem::Internal::SaveDocument;

namespace {

// Shaped like the records the game keeps: numbers of several widths, text,
// lists and maps, bytes.
struct Record {
    int level = 0;
    std::int64_t coins = 0;
    std::uint8_t stage = 0;
    float multiplier = 1.0f;
    bool claimed = false;
    std::string name;
    std::vector<int> unlocked;
    engine::OrderedMap<std::string, int> amounts;
    SaveSystem::ByteArray bytes;
    static void Reflect(engine::TypeBuilder<Record>& t) {
        t.Field("level", &Record::level)
            .Field("coins", &Record::coins)
            .Field("stage", &Record::stage)
            .Field("multiplier", &Record::multiplier)
            .Field("claimed", &Record::claimed)
            .Field("name", &Record::name)
            .Field("unlocked", &Record::unlocked)
            .Field("amounts", &Record::amounts)
            .Field("bytes", &Record::bytes);
    }
};

template <class T> void Convert(const engine::Json& value) {
    T out{};
    std::string error;
    if (!SaveSystem::FromSaveJson(value, out, error) && error.empty()) std::abort();  // a refusal says why
    // Whatever read writes again.
    (void)SaveSystem::ToSaveJson(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<SaveDocument> document = SaveDocument::Parse(text, error);
    if (!document) {
        if (error.empty()) std::abort();
        return 0;
    }
    const engine::Json json = document->ToJson();
    for (const auto& [key, value] : json.items()) {
        Convert<int>(value);
        Convert<std::int64_t>(value);
        Convert<std::uint64_t>(value);
        Convert<std::uint8_t>(value);
        Convert<bool>(value);
        Convert<float>(value);
        Convert<std::string>(value);
        Convert<std::vector<int>>(value);
        Convert<engine::OrderedMap<std::string, int>>(value);
        Convert<SaveSystem::ByteArray>(value);
        Convert<Record>(value);
    }

    // The written text is the library's own indented layout of the object...
    const std::string written = document->Write();
    if (written != json.dump(2, ' ', false, engine::Json::error_handler_t::replace)) std::abort();
    // ...and reads back to the same value (text with bad UTF-8 excepted: it is
    // written with replacement characters).
    std::string again;
    std::optional<SaveDocument> reread = SaveDocument::Parse(written, again);
    if (!reread) std::abort();
    if (reread->Write() != written) std::abort();

    // Uploading keeps the members' order: a replaced one in place, a new one at the end.
    if (document->size() > 0) {
        const std::string first = json.begin().key();
        const std::string added = "\u0001added";
        document->Set(first, 1);
        document->Set(added, 2);
        const engine::Json after = document->ToJson();
        if (after.begin().key() != first) std::abort();
        if (!json.contains(added) && (--after.end()).key() != added) std::abort();
        document->Erase(first);
        if (document->Find(first) || !document->Find(added)) std::abort();
    }
    return 0;
}
