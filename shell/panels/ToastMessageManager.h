#pragma once
// Floating toast messages ("Not Enough Gems", "No internet"): anyone calls
// ToastMessage and the toast canvas shows it.
//
//     ToastMessageManager::ToastMessage("Not Enough Gems", button.position());
#include <string>

#include <glm/vec2.hpp>

#include "core/services/Singleton.h"
#include "engine/core/Event.h"

class ToastMessageManager : public Singleton<ToastMessageManager> {
public:
    // A zero position shows the toast at the canvas's default place, without rising.
    static void ToastMessage(const std::string& message, glm::vec2 spawnPosition = glm::vec2(0)) {
        MessageReceived.Raise(message, spawnPosition);
    }

    inline static engine::Event<std::string, glm::vec2> MessageReceived;

    static void Reflect(engine::TypeBuilder<ToastMessageManager>& t) {
        t.Base<Singleton<ToastMessageManager>>("Singleton<ToastMessageManager>");
    }
};
