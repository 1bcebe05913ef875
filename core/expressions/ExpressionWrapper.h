#pragma once
// Splits an authored condition such as "a . b;b,a" into the expression and
// the optional order of its variables.
#include <string>
#include <string_view>
#include <vector>

namespace BooleanExpressionParser {

class ExpressionWrapper {
public:
    // Throws ExpressionArgumentError when the expression part is empty.
    explicit ExpressionWrapper(std::string_view input);

    std::string Expression;
    // Empty when no order is given.
    std::vector<std::string> VariableOrder;
};

}  // namespace BooleanExpressionParser
