#pragma once
// Parses boolean expressions over named variables, such as "(t1 | t2) & !t3":
// tokens are reordered into postfix (shunting yard), then grown into a tree.
// Precedence: Not (a right-associative prefix) over And and Nand, over Or,
// Nor, Xor and Xnor, over implication; binary operators associate left.
// Every malformed expression throws ExpressionError.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/expressions/Nodes.h"
#include "core/expressions/Tokeniser.h"
#include "core/expressions/Tokens.h"

namespace BooleanExpressionParser {

using TokenQueue = std::deque<std::unique_ptr<Tokens::Token>>;

// A parsed expression: its tree and every variable it names, once each.
struct Ast {
    std::unique_ptr<Tokens::Node> Root;
    std::vector<std::string> Variables;
};

class Parser {
public:
    static TokenQueue InfixToPostfix(TokenSequence tokens);
    static TokenQueue InfixToPostfix(std::vector<std::unique_ptr<Tokens::Token>> tokens);
    // Variables come sorted by their place in `variableOrder`; names not in
    // it come first, in order of appearance.
    static Ast GrowAst(const TokenQueue& postfix, const std::vector<std::string>& variableOrder);

    // The whole pipeline over an authored text "expression;order".
    static Ast Parse(std::string_view authored);
};

}  // namespace BooleanExpressionParser
