/*
 * Sends each message to stderr, if enabled, and then to the registered listeners. Message, Warning
 * and Error all go through Write, and one process-wide state holds the listener list, the next id
 * and the stderr switch. The list is replaced as a whole on each change and never edited in place,
 * which lets Write walk it while listeners change it.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {
namespace {

struct LogState {
    struct Entry {
        int id;
        Log::Listener listener;
    };
    // Copy-on-write so a listener may add or remove listeners while a message is written.
    std::shared_ptr<const std::vector<Entry>> listeners = std::make_shared<std::vector<Entry>>();
    // Ids only count up, so the id of a removed listener is not handed to a later one.
    int nextId = 1;
    bool toStderr = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning: return "warning: ";
        case LogType::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Log::Message(std::string_view text, const LogContext* context) { Write(LogType::Message, text, context); }
void Log::Warning(std::string_view text, const LogContext* context) { Write(LogType::Warning, text, context); }
void Log::Error(std::string_view text, const LogContext* context) { Write(LogType::Error, text, context); }

void Log::Write(LogType type, std::string_view text, const LogContext* context) {
    LogState& state = State();
    // The copy supplies the terminating null that %s needs, and the std::string that listeners
    // take.
    std::string line(text);
    if (state.toStderr) {
        if (context != nullptr) {
            const std::string_view name = context->LogName();
            // A string_view need not end in a null, so the name is printed by its length.
            std::fprintf(stderr, "%s%s [%.*s]\n", Prefix(type), line.c_str(), static_cast<int>(name.size()), name.data());
        } else {
            std::fprintf(stderr, "%s%s\n", Prefix(type), line.c_str());
        }
    }
    // Holding this pointer keeps the current list alive during the loop. A listener added
    // meanwhile first hears the next message, and one removed meanwhile may still get this one.
    auto listeners = state.listeners;
    static const std::string noTrace;
    for (const auto& entry : *listeners) {
        try {
            entry.listener(line, noTrace, type);
        } catch (...) {
            // A failing listener must not take the log down with it.
        }
    }
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    auto copy = std::make_shared<std::vector<LogState::Entry>>(*state.listeners);
    int id = state.nextId++;
    copy->push_back({id, std::move(listener)});
    state.listeners = std::move(copy);
    return id;
}

// An unknown id removes nothing and is no error.
void Log::RemoveListener(int id) {
    LogState& state = State();
    auto copy = std::make_shared<std::vector<LogState::Entry>>(*state.listeners);
    std::erase_if(*copy, [id](const LogState::Entry& e) { return e.id == id; });
    state.listeners = std::move(copy);
}

void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }
bool Log::StderrEnabled() { return State().toStderr; }

}  // namespace engine
