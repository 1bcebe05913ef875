/*
 * Builds one linear alpha fade per live object that carries the wanted graphic, then hands the
 * fades to the base class through Own. Objects without that graphic are skipped; if no fade
 * results, the tween list stays empty and Animate completes the effect at once.
 */
#include "shell/uifx/UIFX_Fades.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"

namespace {

// Remembers each graphic's colour, puts it at the start alpha and fades it
// to the end alpha; returns the fades made.
template <class G>
std::vector<engine::Tween> FadeGraphics(const std::vector<engine::Transform*>& objects, bool appear,
                                        std::vector<engine::Ref<G>>& found,
                                        std::unordered_map<const G*, engine::Color>& colors, float duration,
                                        float delay, bool loop) {
    std::vector<engine::Tween> tweens;
    found.clear();
    for (engine::Transform* object : objects) {
        G* graphic = object->gameObject().template GetComponent<G>();
        if (!graphic) continue;
        found.emplace_back(graphic);
        // Overwritten on each play, so it holds the colour from just before this play, not the
        // first one seen.
        colors[graphic] = graphic->color();
        engine::Color start = colors[graphic];
        // The current alpha is ignored: a graphic at 0.5 jumps to 0 and rises to 1 when appearing,
        // or jumps to 1 and falls to 0 when disappearing.
        start.a = appear ? 0.0f : 1.0f;
        graphic->SetColor(start);
        engine::Tween fade =
            engine::UiTween::Fade(*graphic, appear ? 1.0f : 0.0f, duration).SetDelay(delay).SetEase(engine::Ease::Linear);
        if (loop) fade.SetLoops(-1, engine::LoopType::Yoyo);
        tweens.push_back(fade);
    }
    return tweens;
}

}  // namespace

void UIFX_ImageFade::AnimateObject() {
    // Stops the previous fades first; otherwise old and new ones would both drive the same image's
    // alpha.
    KillTweens();
    for (engine::Tween& fade : FadeGraphics(LiveObjects(), _type == AppearDisappearEnum::Appear, _images, _colors,
                                            _effectDuration, _delay, _loop))
        Own(fade, !_loop);
    RestartTweens();
}

void UIFX_TextFade::AnimateObject() {
    // Empties the list so that the base class's check for no tweens counts only the fades of this
    // play.
    _effectTweens.clear();
    for (engine::Tween& fade : FadeGraphics(LiveObjects(), _type == AppearDisappearEnum::Appear, _texts, _colors,
                                            _effectDuration, _delay, _loop))
        Own(fade, !_loop);
}
