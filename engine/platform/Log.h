#pragma once
// The engine log: three levels, an optional context (anything with a name the
// reader can look for), stderr output and per-message listeners (the debug
// console and tests read the stream here).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// What a message is about; engine objects are contexts by their name. An
// interface here so the log needs nothing from the layers above it.
class LogContext {
public:
    virtual std::string_view LogName() const = 0;

protected:
    ~LogContext() = default;
};

enum class LogType { Message, Warning, Error };

class Log {
public:
    using Listener = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

    static void Message(std::string_view text, const LogContext* context = nullptr);
    static void Warning(std::string_view text, const LogContext* context = nullptr);
    static void Error(std::string_view text, const LogContext* context = nullptr);
    static void Write(LogType type, std::string_view text, const LogContext* context = nullptr);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Tests silence stderr; listeners still receive every message.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
};

}  // namespace engine
