/*
 * Evaluates the tree by recursion: operators ask Left, then Right where the result is still open,
 * down to variables looked up by name. A variable without a value therefore throws only if
 * evaluation reaches it. Destruction uses a loop and a list of pending nodes instead of recursion.
 */
#include "core/expressions/Nodes.h"

#include <vector>

#include "core/expressions/ExpressionError.h"

namespace BooleanExpressionParser::Tokens {

bool VariableNode::Evaluate(const VariableValues& variables) const {
    const auto it = variables.find(Name);
    // A missing name is an error and is not taken as false, which would hide a misspelt variable.
    if (it == variables.end()) throw ExpressionError("No value given for variable '" + Name + "'");
    return it->second;
}

OperatorNode::~OperatorNode() {
    // Each node is freed only once its children were moved here, so freeing
    // a chain of thousands of nodes stays one level deep.
    std::vector<std::unique_ptr<Node>> pending;
    if (Left) pending.push_back(std::move(Left));
    if (Right) pending.push_back(std::move(Right));
    while (!pending.empty()) {
        std::unique_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        // Once emptied, the node is freed at the end of this turn, and its own destructor finds no
        // children to collect. Variable nodes have none and are simply freed.
        if (auto* op = dynamic_cast<OperatorNode*>(node.get())) {
            if (op->Left) pending.push_back(std::move(op->Left));
            if (op->Right) pending.push_back(std::move(op->Right));
        }
    }
}

// A false Left settles the result, so a variable missing under Right goes unnoticed.
bool AndOperatorNode::Evaluate(const VariableValues& v) const { return Left->Evaluate(v) && Right->Evaluate(v); }
bool OrOperatorNode::Evaluate(const VariableValues& v) const { return Left->Evaluate(v) || Right->Evaluate(v); }
// A false Left gives true without asking Right; only true with true gives false.
bool NandOperatorNode::Evaluate(const VariableValues& v) const { return Left->Evaluate(v) ? !Right->Evaluate(v) : true; }
// A true Left gives false without asking Right; only false with false gives true.
bool NorOperatorNode::Evaluate(const VariableValues& v) const { return Left->Evaluate(v) ? false : !Right->Evaluate(v); }
bool XorOperatorNode::Evaluate(const VariableValues& v) const {
    // Both operands are needed here. Storing the first fixes the order, since C++ does not specify
    // which side of != is evaluated first.
    const bool left = Left->Evaluate(v);
    return left != Right->Evaluate(v);
}
bool XnorOperatorNode::Evaluate(const VariableValues& v) const {
    // Stored first for the same reason as in Xor.
    const bool left = Left->Evaluate(v);
    return left == Right->Evaluate(v);
}
// The earlier operand (Right) implies the later one (Left).
bool ImplicationOperatorNode::Evaluate(const VariableValues& v) const { return Left->Evaluate(v) || !Right->Evaluate(v); }
bool NotOperatorNode::Evaluate(const VariableValues& v) const { return !Left->Evaluate(v); }

}  // namespace BooleanExpressionParser::Tokens
