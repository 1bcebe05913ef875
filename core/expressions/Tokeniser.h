#pragma once
// Turns an expression text into tokens, lazily: nothing is read until the
// sequence is walked, and a bad token throws ExpressionError while walking.
// Keywords and symbols ("and", "&", ".", "nand", "or", "+", "|", "nor", "xor",
// "xnor", "not", "!", "¬", "implies", "=>", brackets) are matched without
// regard to case; every other word is a variable. Positions in messages count
// code points.
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "core/expressions/Tokens.h"

namespace BooleanExpressionParser {

class TokenSequence {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::unique_ptr<Tokens::Token>;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        // The current token; the reader may move it out.
        std::unique_ptr<Tokens::Token>& operator*() { return _current; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        bool operator==(const Iterator& other) const { return Done() == other.Done(); }

    private:
        friend class TokenSequence;
        explicit Iterator(const std::string* input) : _input(input) { Advance(); }
        bool Done() const { return _input == nullptr; }
        void Advance();

        const std::string* _input = nullptr;
        std::size_t _byte = 0;
        std::size_t _position = 0;  // in code points
        std::unique_ptr<Tokens::Token> _current;
    };

    explicit TokenSequence(std::string input) : _input(std::move(input)) {}
    // Each call starts over from the first token.
    Iterator begin() const { return Iterator(&_input); }
    Iterator end() const { return Iterator(); }

private:
    std::string _input;
};

class Tokeniser {
public:
    static TokenSequence Tokenise(std::string_view input) { return TokenSequence(std::string(input)); }
};

}  // namespace BooleanExpressionParser
