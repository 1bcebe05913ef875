/*
 * Each kind of token is its own class, and the parser tells them apart with dynamic_cast.
 * Operators also carry a number that decides how tightly they bind when the parser reorders them.
 * ToString gives one fixed spelling per operator for error messages, whichever spelling was
 * written.
 */
#pragma once
// The tokens of a boolean expression: brackets, operators with their
// precedence, and variables.
#include <string>

namespace BooleanExpressionParser::Tokens {

class Token {
public:
    // Tokens are owned and destroyed through unique_ptr<Token>, which needs the virtual
    // destructor.
    virtual ~Token() = default;
    virtual std::string ToString() const = 0;
};

// The kind of bracket is not kept: "(", "[" and "{" all become this token.
class OpenParenToken final : public Token {
public:
    std::string ToString() const override { return "("; }
};

class CloseParenToken final : public Token {
public:
    std::string ToString() const override { return ")"; }
};

class OperatorToken : public Token {
public:
    // Higher binds tighter; only the comparison between two operators matters, not the distance.
    int Precedence = 0;

protected:
    explicit OperatorToken(int precedence) : Precedence(precedence) {}
};

class NotOperatorToken final : public OperatorToken {
public:
    NotOperatorToken() : OperatorToken(3) {}
    std::string ToString() const override { return "!"; }
};

class AndOperatorToken final : public OperatorToken {
public:
    // Same level as Nand, so "a nand b . c" groups from the left as (a nand b) . c.
    AndOperatorToken() : OperatorToken(2) {}
    std::string ToString() const override { return "."; }
};

class NandOperatorToken final : public OperatorToken {
public:
    NandOperatorToken() : OperatorToken(2) {}
    std::string ToString() const override { return "NAND"; }
};

class OrOperatorToken final : public OperatorToken {
public:
    OrOperatorToken() : OperatorToken(1) {}
    std::string ToString() const override { return "+"; }
};

class NorOperatorToken final : public OperatorToken {
public:
    NorOperatorToken() : OperatorToken(1) {}
    std::string ToString() const override { return "NOR"; }
};

class XorOperatorToken final : public OperatorToken {
public:
    XorOperatorToken() : OperatorToken(1) {}
    std::string ToString() const override { return "XOR"; }
};

class XnorOperatorToken final : public OperatorToken {
public:
    XnorOperatorToken() : OperatorToken(1) {}
    std::string ToString() const override { return "XNOR"; }
};

class ImplicationOperatorToken final : public OperatorToken {
public:
    // The lowest level: "a + b => c" groups as (a + b) => c.
    ImplicationOperatorToken() : OperatorToken(0) {}
    std::string ToString() const override { return "=>"; }
};

class VariableToken final : public Token {
public:
    explicit VariableToken(std::string name) : Name(std::move(name)) {}
    std::string ToString() const override { return Name; }

    // As written: variable names keep their case.
    std::string Name;
};

}  // namespace BooleanExpressionParser::Tokens
