#pragma once
// The full-screen test ad of the mock service: shown with a close callback,
// closed by its button, which runs the callback once.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace ZanthGames::Monetization::Testing {

class UI_MockAdDisplay : public engine::Behaviour {
public:
    // Replaces any callback still pending: only the last caller is rewarded.
    void Show(std::function<void()> onClose);
    void Close();

    static void Reflect(engine::TypeBuilder<UI_MockAdDisplay>& t) { t.Method("Close", &UI_MockAdDisplay::Close); }

private:
    std::function<void()> _closeCallback;
};

}  // namespace ZanthGames::Monetization::Testing
