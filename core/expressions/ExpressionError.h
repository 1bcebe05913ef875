#pragma once
// The one error family of the expression parser: every malformed expression,
// and every evaluation missing a variable, ends in one of these.
#include <stdexcept>
#include <string>

namespace BooleanExpressionParser {

class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An argument the parser refuses outright; names the parameter.
class ExpressionArgumentError : public ExpressionError {
public:
    ExpressionArgumentError(const std::string& message, std::string paramName)
        : ExpressionError(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

}  // namespace BooleanExpressionParser
