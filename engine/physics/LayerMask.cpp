/*
 * Translates between layer names and mask bits, using the current world's settings or the built-in
 * ones when there is no world. Code that asks for an unknown name gets a warning and a smaller
 * mask, while a file that names one fails to read.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
const PhysicsSettings& CurrentSettings() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) return world->settings();
    // Built on the first call without a world and kept from then on, so the returned reference
    // stays valid.
    static const PhysicsSettings kBuiltIn;
    return kBuiltIn;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return CurrentSettings().NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return CurrentSettings().layerNames[static_cast<size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    const PhysicsSettings& settings = CurrentSettings();
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = settings.NameToLayer(name);
        if (layer < 0) Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(name) + "'");
        else mask |= 1u << layer;
    }
    return mask;
}

void Serde<LayerMask>::Read(const Json& j, LayerMask& out, ReadContext& ctx) {
    if (j.is_number_unsigned() || j.is_number_integer()) {
        const long long value = j.get<long long>();
        // Negative numbers down to the smallest signed 32-bit value are let in for masks written
        // as signed: -1 becomes 0xFFFFFFFF, all 32 layers.
        if (value < -2147483648LL || value > 0xFFFFFFFFLL) ctx.Fail("a layer mask is a 32-bit number");
        out.value = static_cast<std::uint32_t>(value);
        return;
    }
    if (!j.is_array()) ctx.Fail(std::string("expected a layer mask (a number or an array of layer names), got ") +
                                JsonTypeName(j));
    const PhysicsSettings& settings = CurrentSettings();
    std::uint32_t mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        if (!j[i].is_string()) ctx.Fail(std::string("expected a layer name, got ") + JsonTypeName(j[i]));
        const int layer = settings.NameToLayer(j[i].get<std::string>());
        if (layer < 0) ctx.Fail("no layer is named '" + j[i].get<std::string>() + "'");
        // This shift counts on Fail not returning for a layer of -1. An empty array leaves the
        // mask at 0.
        mask |= 1u << layer;
    }
    out.value = mask;
}

}  // namespace engine
