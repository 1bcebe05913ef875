#pragma once
// The tree of a parsed boolean expression. In every two-operand node `Left`
// is the operand written later in the text and `Right` the earlier one;
// `Left` is evaluated first and decides alone where it can.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace BooleanExpressionParser::Tokens {

// Values of the variables, by name.
using VariableValues = std::map<std::string, bool>;

class Node {
public:
    virtual ~Node() = default;
    // Throws ExpressionError naming a variable that has no value.
    virtual bool Evaluate(const VariableValues& variables) const = 0;
    // The class's full name, as error messages show it.
    virtual std::string_view FullTypeName() const = 0;
};

class VariableNode final : public Node {
public:
    explicit VariableNode(std::string name) : Name(std::move(name)) {}
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.VariableNode"; }

    std::string Name;
};

class OperatorNode : public Node {
public:
    OperatorNode(std::unique_ptr<Node> left, std::unique_ptr<Node> right)
        : Left(std::move(left)), Right(std::move(right)) {}
    // Takes deep trees apart without deep recursion.
    ~OperatorNode() override;

    std::unique_ptr<Node> Left;
    std::unique_ptr<Node> Right;
};

class AndOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.AndOperatorNode"; }
};

class OrOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.OrOperatorNode"; }
};

class NandOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.NandOperatorNode"; }
};

class NorOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.NorOperatorNode"; }
};

class XorOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.XorOperatorNode"; }
};

class XnorOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.XnorOperatorNode"; }
};

class ImplicationOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.ImplicationOperatorNode"; }
};

// Not keeps its operand in Left; Right stays null.
class NotOperatorNode final : public OperatorNode {
public:
    using OperatorNode::OperatorNode;
    bool Evaluate(const VariableValues& variables) const override;
    std::string_view FullTypeName() const override { return "BooleanExpressionParser.Tokens.NotOperatorNode"; }
};

}  // namespace BooleanExpressionParser::Tokens
