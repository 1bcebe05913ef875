/*
 * Reorders infix tokens into postfix with an operator stack, then builds the expression tree from
 * that postfix with a node stack. Parse chains the stages: tokens are pulled one by one from the
 * lazy sequence into PostfixBuilder, whose queue goes to GrowAst along with the variable order.
 * Unpaired brackets are caught while reordering, missing or surplus operands only while the tree
 * is grown.
 */
#include "core/expressions/Parser.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/expressions/ExpressionError.h"
#include "core/expressions/ExpressionWrapper.h"

namespace BooleanExpressionParser {

using namespace Tokens;

namespace {

// _output is the postfix built so far, _stack the operators and open brackets still waiting. Call
// Add for each token in source order, then Finish once, since it gives the output away.
class PostfixBuilder {
public:
    void Add(std::unique_ptr<Token> token) {
        if (dynamic_cast<VariableToken*>(token.get())) {
            _output.push_back(std::move(token));
        } else if (auto* op = dynamic_cast<OperatorToken*>(token.get())) {
            // A prefix Not waits for its operand, so nothing it follows is
            // moved out yet; binary operators associate left.
            const bool prefix = dynamic_cast<NotOperatorToken*>(op) != nullptr;
            while (!_stack.empty()) {
                auto* top = dynamic_cast<OperatorToken*>(_stack.back().get());
                // An open bracket shields whatever lies below it. At equal precedence a binary
                // operator moves the top, so "a + b + c" becomes a b + c +, while a prefix leaves
                // it, so "!!a" becomes a ! !.
                if (!top || (prefix ? top->Precedence <= op->Precedence : top->Precedence < op->Precedence)) break;
                MoveTop();
            }
            _stack.push_back(std::move(token));
        } else if (dynamic_cast<OpenParenToken*>(token.get())) {
            _stack.push_back(std::move(token));
        } else {
            while (true) {
                // The closing bracket has no partner, as in "a)".
                if (_stack.empty()) throw ExpressionError("Stack empty.");
                if (dynamic_cast<OpenParenToken*>(_stack.back().get())) break;
                MoveTop();
            }
            // The operator before the group stays until precedence moves it,
            // so "a + (b) . c" is a + (b . c).
            _stack.pop_back();
        }
    }

    TokenQueue Finish() {
        while (!_stack.empty()) {
            if (dynamic_cast<OpenParenToken*>(_stack.back().get())) throw ExpressionError("OPEN_PAREN on operator stack.");
            MoveTop();
        }
        // The move must be explicit: a returned member is not moved implicitly, and a queue of
        // unique_ptr cannot be copied.
        return std::move(_output);
    }

private:
    void MoveTop() {
        _output.push_back(std::move(_stack.back()));
        _stack.pop_back();
    }

    std::vector<std::unique_ptr<Token>> _stack;
    TokenQueue _output;
};

// Callers check the size first, because back() on an empty vector is undefined.
std::unique_ptr<Node> Pop(std::vector<std::unique_ptr<Node>>& stack) {
    std::unique_ptr<Node> node = std::move(stack.back());
    stack.pop_back();
    return node;
}

// Chooses the node by the token's dynamic type, so a new binary operator needs a branch here too
// or it ends in the throw.
std::unique_ptr<Node> MakeBinary(const Token& token, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
    if (dynamic_cast<const AndOperatorToken*>(&token)) return std::make_unique<AndOperatorNode>(std::move(left), std::move(right));
    if (dynamic_cast<const OrOperatorToken*>(&token)) return std::make_unique<OrOperatorNode>(std::move(left), std::move(right));
    if (dynamic_cast<const NorOperatorToken*>(&token)) return std::make_unique<NorOperatorNode>(std::move(left), std::move(right));
    if (dynamic_cast<const NandOperatorToken*>(&token)) return std::make_unique<NandOperatorNode>(std::move(left), std::move(right));
    if (dynamic_cast<const XorOperatorToken*>(&token)) return std::make_unique<XorOperatorNode>(std::move(left), std::move(right));
    if (dynamic_cast<const XnorOperatorToken*>(&token)) return std::make_unique<XnorOperatorNode>(std::move(left), std::move(right));
    if (dynamic_cast<const ImplicationOperatorToken*>(&token))
        return std::make_unique<ImplicationOperatorNode>(std::move(left), std::move(right));
    throw ExpressionError("Unknown operator $" + token.ToString());
}

}  // namespace

TokenQueue Parser::InfixToPostfix(TokenSequence tokens) {
    PostfixBuilder builder;
    for (std::unique_ptr<Token>& token : tokens) builder.Add(std::move(token));
    return builder.Finish();
}

TokenQueue Parser::InfixToPostfix(std::vector<std::unique_ptr<Token>> tokens) {
    PostfixBuilder builder;
    for (std::unique_ptr<Token>& token : tokens) builder.Add(std::move(token));
    return builder.Finish();
}

Ast Parser::GrowAst(const TokenQueue& postfix, const std::vector<std::string>& variableOrder) {
    std::vector<std::unique_ptr<Node>> stack;
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const std::unique_ptr<Token>& token : postfix) {
        if (const auto* variable = dynamic_cast<const VariableToken*>(token.get())) {
            stack.push_back(std::make_unique<VariableNode>(variable->Name));
            // Each occurrence gets its own node, but insert succeeds only the first time, so "a +
            // a" lists a once.
            if (seen.insert(variable->Name).second) names.push_back(variable->Name);
        } else if (dynamic_cast<const NotOperatorToken*>(token.get())) {
            if (stack.empty()) throw ExpressionError("1 parameter needed for operator $" + token->ToString());
            stack.push_back(std::make_unique<NotOperatorNode>(Pop(stack), nullptr));
        } else if (dynamic_cast<const OperatorToken*>(token.get())) {
            if (stack.size() < 2) throw ExpressionError("2 parameters needed for operator $" + token->ToString());
            // Popped in two statements because the evaluation order of function arguments is
            // unspecified. The top is the operand written later, and MakeBinary receives it first:
            // for "a => b" that is b.
            std::unique_ptr<Node> later = Pop(stack);
            std::unique_ptr<Node> earlier = Pop(stack);
            stack.push_back(MakeBinary(*token, std::move(later), std::move(earlier)));
        } else {
            throw ExpressionError("Unknown operator $" + token->ToString());
        }
    }
    // Exactly one node must remain: "a b" leaves two, an empty expression none.
    if (stack.size() != 1) {
        std::string message = "Expression invalid - stack not empty. Stack: ";
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it != stack.rbegin()) message += ", ";
            message += (*it)->FullTypeName();
        }
        throw ExpressionError(message);
    }

    // Each name's first place in the order; -1 sorts names without one first.
    std::unordered_map<std::string_view, std::ptrdiff_t> places;
    // emplace keeps an existing entry, so the order b, a, b places b at 0 and a at 1. The
    // string_view keys point into variableOrder, which outlives the map.
    for (std::size_t i = 0; i < variableOrder.size(); ++i) places.emplace(variableOrder[i], static_cast<std::ptrdiff_t>(i));
    std::vector<std::pair<std::ptrdiff_t, std::string>> sorted;
    sorted.reserve(names.size());
    for (std::string& name : names) {
        const auto it = places.find(name);
        sorted.emplace_back(it == places.end() ? -1 : it->second, std::move(name));
    }
    // Stability matters because all unplaced names share -1 and must keep their order of
    // appearance. For "c + a + b" with the order b, a the places are -1, 1, 0, giving c, b, a.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    names.clear();
    for (auto& entry : sorted) names.push_back(std::move(entry.second));
    return Ast{std::move(stack.front()), std::move(names)};
}

Ast Parser::Parse(std::string_view authored) {
    const ExpressionWrapper wrapper(authored);
    return GrowAst(InfixToPostfix(Tokeniser::Tokenise(wrapper.Expression)), wrapper.VariableOrder);
}

}  // namespace BooleanExpressionParser
