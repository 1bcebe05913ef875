// Fuzzes the boolean expression pipeline: any input either parses and
// evaluates, or ends in the parser's own error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/expressions/ExpressionError.h"
#include "core/expressions/ExpressionWrapper.h"
#include "core/expressions/Parser.h"
#include "core/expressions/Tokeniser.h"

using namespace BooleanExpressionParser;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The tokens alone, straight from the raw text.
    try {
        for (auto& token : Tokeniser::Tokenise(input)) (void)token->ToString();
    } catch (const ExpressionError&) {
    }

    try {
        const ExpressionWrapper wrapper(input);
        const Ast ast = Parser::GrowAst(Parser::InfixToPostfix(Tokeniser::Tokenise(wrapper.Expression)),
                                        wrapper.VariableOrder);
        if (!ast.Root) std::abort();

        // With every variable given, evaluation never fails.
        Tokens::VariableValues values;
        bool next = (size & 1) != 0;
        for (const std::string& name : ast.Variables) {
            if (!values.emplace(name, next).second) std::abort();  // names are listed once
            next = !next;
        }
        (void)ast.Root->Evaluate(values);

        // With one missing, it either decides without it or names it.
        if (!ast.Variables.empty()) {
            values.erase(ast.Variables.front());
            try {
                (void)ast.Root->Evaluate(values);
            } catch (const ExpressionError&) {
            }
        }
    } catch (const ExpressionError&) {
    }
    return 0;
}
