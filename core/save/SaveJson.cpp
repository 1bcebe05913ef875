/*
 * Decodes a saved base64 string into bytes, reporting a non-string value or malformed text through
 * the read context.
 */
#include "core/save/SaveJson.h"

void engine::Serde<SaveSystem::ByteArray>::Read(const Json& j, SaveSystem::ByteArray& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail(std::string("expected base64 text, got ") + JsonTypeName(j));
    try {
        out.bytes = Base64Decode(j.get_ref<const std::string&>());
    } catch (const std::invalid_argument& e) {
        ctx.Fail(e.what());
    }
}
