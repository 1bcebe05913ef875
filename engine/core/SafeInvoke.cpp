/*
 * Turns the exception being handled into text and logs it with the place it came from.
 * LogCurrentException builds the place and appends DescribeCurrentException, which rethrows to
 * sort by type. Outside a catch block that rethrow would call std::terminate.
 */
#include "engine/core/SafeInvoke.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::string CurrentExceptionTypeName() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return "unknown type";
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free; if it fails, the mangled name is
    // returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
}

}  // namespace

std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (const char* text) {
        return text ? text : "(null)";
    } catch (const std::string& text) {
        return text;
    } catch (...) {
        return "a thrown value of type " + CurrentExceptionTypeName();
    }
}

void LogCurrentException(std::string_view what, const Object* context) {
    std::string where(what);
    if (context) where += " of '" + context->name() + "'";
    Log::Error("Exception in " + where + ": " + DescribeCurrentException(), context);
}

}  // namespace engine
