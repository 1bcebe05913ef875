/*
 * Holds the layer names, the layer collision matrix and the global physics options, and reads them
 * from JSON on top of built-in defaults. Reading takes two passes: the layer table is filled and
 * checked first, then the remaining keys look their names up in it. A key that is absent keeps its
 * default, and bad input is reported through the ReadContext.
 */
#include "engine/physics/PhysicsSettings.h"

#include <charconv>

#include "engine/core/Serde.h"
#include "engine/platform/Log.h"

namespace engine {

PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    // Every pair of layers collides until it is switched off.
    collisionMasks.fill(0xFFFFFFFFu);
}

int PhysicsSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this check an empty name would match layer 3,
    // the first one the constructor leaves unnamed.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layerNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void PhysicsSettings::SetLayerCollision(int layer1, int layer2, bool collide) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Layers are 0..31; can't change the collision of " + std::to_string(layer1) + " and " +
                   std::to_string(layer2));
        return;
    }
    // Both rows are updated to keep the matrix symmetric, since readers may look at either.
    // Turning off 1 and 4 clears bit 4 in row 1, giving 0xFFFFFFEF, and bit 1 in row 4, giving
    // 0xFFFFFFFD. For a layer paired with itself the second call just repeats the first.
    auto set = [collide](std::uint32_t& mask, int bit) {
        if (collide) mask |= 1u << bit;
        else mask &= ~(1u << bit);
    };
    set(collisionMasks[static_cast<size_t>(layer1)], layer2);
    set(collisionMasks[static_cast<size_t>(layer2)], layer1);
}

PhysicsSettings PhysicsSettings::Read(const Json& json, std::string_view file) {
    ReadContext ctx{std::string(file)};
    if (!json.is_object()) ctx.Fail(std::string("expected an object, got ") + JsonTypeName(json));
    PhysicsSettings out;
    // Layers first: the other keys name them.
    if (auto it = json.find("layers"); it != json.end()) {
        ReadContext::Scope scope(ctx, "layers");
        if (!it->is_object()) ctx.Fail(std::string("expected {\"layer number\": \"name\"}, got ") + JsonTypeName(*it));
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            ReadContext::Scope key(ctx, entry.key());
            const std::string& text = entry.key();
            int layer = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), layer);
            // The whole key must be consumed, so "7x" is refused although it starts with a number.
            // "-1" does parse and is caught by the range.
            if (error != std::errc() || end != text.data() + text.size() || layer < 0 || layer > 31)
                ctx.Fail("a layer is a number 0..31, not '" + text + "'");
            if (!entry.value().is_string())
                ctx.Fail(std::string("expected a layer name, got ") + JsonTypeName(entry.value()));
            out.layerNames[static_cast<size_t>(layer)] = entry.value().get<std::string>();
        }
        // Checked after all entries are in, because names may move. Giving "Water" to layer 3
        // fails while layer 4 still has that built-in name, but passes if the file also renames
        // layer 4.
        for (int i = 0; i < 32; ++i) {
            const std::string& name = out.layerNames[static_cast<size_t>(i)];
            if (!name.empty() && out.NameToLayer(name) != i)
                ctx.Fail("layers " + std::to_string(out.NameToLayer(name)) + " and " + std::to_string(i) +
                         " are both named '" + name + "'");
        }
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        ReadContext::Scope scope(ctx, it.key());
        const Json& value = it.value();
        if (it.key() == "layers") {
            continue;
        } else if (it.key() == "ignoreLayerCollisions") {
            if (!value.is_array()) ctx.Fail(std::string("expected [[\"layer\", \"layer\"], ...], got ") + JsonTypeName(value));
            for (size_t i = 0; i < value.size(); ++i) {
                ReadContext::Scope index(ctx, i);
                const Json& pair = value[i];
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                    ctx.Fail("expected a pair of layer names [\"a\", \"b\"]");
                int layers[2];
                for (size_t k = 0; k < 2; ++k) {
                    layers[k] = out.NameToLayer(pair[k].get<std::string>());
                    if (layers[k] < 0) {
                        // Adds the position within the pair to the context, so the failure points
                        // at the name that is wrong.
                        ReadContext::Scope name(ctx, k);
                        ctx.Fail("no layer is named '" + pair[k].get<std::string>() + "'");
                    }
                }
                // The list can only switch pairs off, and naming a pair twice changes nothing
                // more.
                out.SetLayerCollision(layers[0], layers[1], false);
            }
        } else if (it.key() == "queriesHitTriggers") {
            Serde<bool>::Read(value, out.queriesHitTriggers, ctx);
        } else if (it.key() == "gravity") {
            Serde<glm::vec3>::Read(value, out.gravity, ctx);
        } else {
            // A misspelt key fails the read instead of being passed over.
            ctx.Fail("unknown key; expected layers, ignoreLayerCollisions, queriesHitTriggers or gravity");
        }
    }
    return out;
}

}  // namespace engine
