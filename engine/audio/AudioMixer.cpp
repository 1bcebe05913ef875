/*
 * Turns a flat list of group settings into a tree of live volume groups and works out the gains
 * and named parameters on it. Build fills the group list and the exposed list together, because
 * exposed entries and parent links are raw pointers into the groups that the first list owns.
 * Setting a parameter just writes one group's decibels; gains are computed from the tree on
 * request, so the next request already hears the change. References in asset files are resolved by
 * loading the mixer and looking the group up by name.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Serde.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : _mixer(&mixer), _parent(parent) {
    SetName(std::move(name));
}

// Walks from this group up to Master, multiplying linear gains, which equals adding decibels: -20
// dB under -20 dB gives 0.1 * 0.1 = 0.01. One group at the -80 dB floor makes the whole product 0.
float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent) gain *= AudioMixer::DbToGain(g->_volumeDb);
    return gain;
}

float AudioMixer::DbToGain(float decibels) {
    // -80 dB is the floor the game uses for "off": silent, not a whisper.
    if (decibels <= kMinDb) return 0;
    // Twenty decibels are a factor of ten in amplitude: -20 gives 0.1, 0 gives 1 and 20 gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : _groups)
        if (g->name() == name) return g.get();
    return nullptr;
}

void AudioMixer::Build() {
    // A rebuild destroys the old groups, so pointers taken from FindGroup before it no longer
    // hold; the exposed entries point at those groups and must go too.
    _groups.clear();
    _exposed.clear();
    // Master is made even when the settings don't list it, and comes first because master() and
    // the code below read it from the front.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr));
    // Groups may be listed before their parents.
    std::vector<const AudioMixerGroupSettings*> pending;
    for (const auto& s : _groupSettings) {
        if (s.name == "Master") {
            _groups.front()->_volumeDb = std::clamp(s.volume, kMinDb, kMaxDb);
            if (!s.exposedAs.empty()) _exposed.push_back({s.exposedAs, _groups.front().get(), _groups.front()->_volumeDb});
            continue;
        }
        if (s.name.empty()) throw ContentError(assetPath() + ": a mixer group needs a name");
        // The count includes the entry itself, hence more than one.
        if (std::count_if(_groupSettings.begin(), _groupSettings.end(), [&](const auto& o) { return o.name == s.name; }) > 1)
            throw ContentError(assetPath() + ": two mixer groups are named '" + s.name + "'");
        pending.push_back(&s);
    }
    // Each pass places the groups whose parent already exists. With B (under A) listed before A
    // (under Master), the first pass skips B and makes A, and the second makes B.
    while (!pending.empty()) {
        const size_t before = pending.size();
        for (auto it = pending.begin(); it != pending.end();) {
            AudioMixerGroup* parent = FindGroup((*it)->parent.empty() ? "Master" : (*it)->parent);
            if (!parent) {
                ++it;
                continue;
            }
            auto group = std::make_unique<AudioMixerGroup>(*this, (*it)->name, parent);
            group->_volumeDb = std::clamp((*it)->volume, kMinDb, kMaxDb);
            // The entry keeps the clamped volume as the authored one, for ClearFloat to restore.
            // The raw pointer stays good after the move below, since the group itself lives on the
            // heap.
            if (!(*it)->exposedAs.empty()) _exposed.push_back({(*it)->exposedAs, group.get(), group->_volumeDb});
            _groups.push_back(std::move(group));
            it = pending.erase(it);
        }
        // A pass that placed nothing would repeat forever. This catches a misspelt parent, and
        // also a cycle such as A under B under A, where neither can come first.
        if (pending.size() == before)
            throw ContentError(assetPath() + ": mixer group '" + pending.front()->name + "' has no parent named '" +
                               pending.front()->parent + "'");
    }
}

void AudioMixer::OnEnable() { Build(); }

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    // Builds on demand for a mixer that was not enabled yet. GetFloat and ClearFloat don't, so
    // before a build they return false.
    if (_groups.empty()) Build();
    for (Exposed& e : _exposed)
        if (e.name == parameter) {
            e.group->_volumeDb = std::clamp(decibels, kMinDb, kMaxDb);
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const Exposed& e : _exposed)
        if (e.name == parameter) {
            decibels = e.group->_volumeDb;
            return true;
        }
    return false;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    for (Exposed& e : _exposed)
        if (e.name == parameter) {
            e.group->_volumeDb = e.authored;
            return true;
        }
    return false;
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) { t.Field("_groups", &AudioMixer::_groupSettings); }

void Serde<AudioMixerGroup*>::Read(const Json& j, AudioMixerGroup*& out, ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_object() || j.size() != 2 || !j.contains("asset") || !j["asset"].is_string() || !j.contains("group") ||
        !j["group"].is_string())
        ctx.Fail("expected {\"asset\": \"<mixer>\", \"group\": \"<name>\"} or null");
    const std::string path = j["asset"].get<std::string>();
    auto* mixer = dynamic_cast<AudioMixer*>(ctx.LoadAsset(path));
    if (!mixer) ctx.Fail("asset '" + path + "' is not an audio mixer");
    // FindGroup doesn't build, so the mixer must have its groups by the time LoadAsset returns it.
    out = mixer->FindGroup(j["group"].get<std::string>());
    if (!out) ctx.Fail("mixer '" + path + "' has no group '" + j["group"].get<std::string>() + "'");
}

Json Serde<AudioMixerGroup*>::Write(const AudioMixerGroup* group, WriteContext&) {
    if (!group) return nullptr;
    return Json{{"asset", group->audioMixer().assetPath()}, {"group", group->name()}};
}

}  // namespace engine
