/*
 * Follows boolean expressions from text to result: the tokeniser splits the text lazily, the
 * parser turns the tokens into a tree, and the tree is evaluated against named values. Helpers
 * turn each stage into plain strings, so tables can list an input beside its expected tokens, tree
 * shape or error text. Those error texts are compared in full, which makes their exact wording
 * part of the behaviour. The wrapper tests cover how the authored text splits into an expression
 * and a variable order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/expressions/ExpressionError.h"
#include "core/expressions/ExpressionWrapper.h"
#include "core/expressions/Parser.h"
#include "core/expressions/Tokeniser.h"

using namespace BooleanExpressionParser;
using namespace BooleanExpressionParser::Tokens;
using testing::ElementsAre;

namespace {

std::vector<std::string> TokenTexts(std::string_view expression) {
    std::vector<std::string> texts;
    // ToString gives one spelling for each kind of token, so "AND", "&" and "." all come out as
    // ".", while variables keep their own text.
    for (auto& token : Tokeniser::Tokenise(expression)) texts.push_back(token->ToString());
    return texts;
}

// The tree in fully bracketed prefix form, operands in written order.
std::string Shape(const Node& node) {
    if (auto* v = dynamic_cast<const VariableNode*>(&node)) return v->Name;
    auto* op = dynamic_cast<const OperatorNode*>(&node);
    // Not keeps its single operand in Left. The cast of a null op also gives null, but the lines
    // below need op to be a binary operator.
    if (dynamic_cast<const NotOperatorNode*>(op)) return "!" + Shape(*op->Left);
    // Cuts a name such as BooleanExpressionParser.Tokens.AndOperatorNode down to And.
    std::string name = std::string(node.FullTypeName());
    name = name.substr(name.rfind('.') + 1);
    name = name.substr(0, name.find("OperatorNode"));
    // The operand written first is stored in Right, so it is printed first: "a => b" gives
    // Implication(a, b).
    return name + "(" + Shape(*op->Right) + ", " + Shape(*op->Left) + ")";
}

// The temporary that owns Root lives until the full expression ends, so the tree is still there
// while Shape walks it.
std::string ShapeOf(std::string_view authored) { return Shape(*Parser::Parse(authored).Root); }

std::string ErrorOf(std::string_view authored) {
    try {
        Parser::Parse(authored);
    } catch (const ExpressionError& e) {
        return e.what();
    }
    // A marker that equals none of the expected texts, so an expression that parses by mistake
    // shows up as a mismatch.
    return "<parsed>";
}

TEST(ExpressionTokeniser, KeywordsIgnoreCaseAndVariablesKeepIt) {
    EXPECT_THAT(TokenTexts("A AND b"), ElementsAre("A", ".", "b"));
    EXPECT_THAT(TokenTexts("x Nand y NOR z xor w XNOR v implies u => t"),
                ElementsAre("x", "NAND", "y", "NOR", "z", "XOR", "w", "XNOR", "v", "=>", "u", "=>", "t"));
    // Square, curly and round brackets become the same pair of tokens, and ".not" splits in two
    // without a space between.
    EXPECT_THAT(TokenTexts("[a|b]+{c&d}.not ¬e"),
                ElementsAre("(", "a", "+", "b", ")", "+", "(", "c", ".", "d", ")", ".", "!", "!", "e"));
    // A keyword counts only as a whole word: "android" does not start with AND, nor "orb" with OR.
    EXPECT_THAT(TokenTexts("android orb"), ElementsAre("android", "orb"));
    EXPECT_THAT(TokenTexts("é_1 | Ωmega"), ElementsAre("é_1", "+", "Ωmega"));
}

TEST(ExpressionTokeniser, IsLazyAndCanBeWalkedAgain) {
    TokenSequence tokens = Tokeniser::Tokenise("a = b");  // nothing read yet
    auto it = tokens.begin();
    EXPECT_EQ((*it)->ToString(), "a");
    // The bad "=" is discovered when the walk reaches it, after "a" has already been delivered.
    EXPECT_THROW(++it, ExpressionError);
    // A new begin starts again from the text, unaffected by the failed walk.
    EXPECT_EQ((*tokens.begin())->ToString(), "a");
}

TEST(ExpressionTokeniser, ErrorTextsGiveCodePointPositions) {
    // White space after a token belongs to its match, as in 'b  ', so the next position is past
    // it; a leading space has no token to join and fails at 0. In "éé ?x" the "?" is at position 3
    // counted in code points, where UTF-8 bytes would give 5.
    const struct {
        const char* input;
        const char* error;
    } cases[] = {
        {"a = b", "Invalid token (match found at wrong position) at position 2, match 'b' found at position 4"},
        {" a", "Invalid token (match found at wrong position) at position 0, match 'a' found at position 1"},
        {"a =", "Invalid token (no match found) at position 2"},
        {"a ? b  c", "Invalid token (match found at wrong position) at position 2, match 'b  ' found at position 4"},
        {"éé ?x", "Invalid token (match found at wrong position) at position 3, match 'x' found at position 4"},
    };
    for (const auto& c : cases) {
        std::string error = "<none>";
        try {
            // The empty body is enough, since walking the sequence is what makes it read the text.
            for (auto& token : Tokeniser::Tokenise(c.input)) (void)token;
        } catch (const ExpressionError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << c.input;
    }
}

TEST(ExpressionParser, PrecedenceAndGrouping) {
    // And binds tighter than Or, and Or tighter than Implication, so "a + b => c . d" groups both
    // sides before the arrow. Operators of equal rank group from the left, as "a => b => c" shows.
    const struct {
        const char* expression;
        const char* shape;
    } cases[] = {
        {"a.b", "And(a, b)"},
        {"a & b", "And(a, b)"},
        {"a and b", "And(a, b)"},
        {"[a + b] . {c}", "And(Or(a, b), c)"},
        {"(a + b) . c", "And(Or(a, b), c)"},
        {"a + b . c", "Or(a, And(b, c))"},
        {"a => b => c", "Implication(Implication(a, b), c)"},
        {"a + b => c . d", "Implication(Or(a, b), And(c, d))"},
        {"!a . b", "And(!a, b)"},
        {"!(a . b)", "!And(a, b)"},
        // Not is a right-associative prefix.
        {"!!a", "!!a"},
        {"not not a", "!!a"},
        {"a . !!b", "And(a, !!b)"},
        {"a . ! b . c", "And(And(a, !b), c)"},
        // The operator before a group waits for precedence like any other.
        {"a + (b) . c", "Or(a, And(b, c))"},
        {"a + (b . c) . d", "Or(a, And(And(b, c), d))"},
        {"(a) . b + c", "Or(And(a, b), c)"},
        {"a nand b nor c", "Nor(Nand(a, b), c)"},
        {"a xor b xnor c", "Xnor(Xor(a, b), c)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShapeOf(c.expression), c.shape) << c.expression;
}

TEST(ExpressionParser, ErrorTexts) {
    // Operators take operands from a stack, which explains which one gets the blame. In "a . !"
    // the "!" is applied first and consumes a, leaving "." with one operand, so the message names
    // ".". In "a ! b" the "!" takes b and a is left over; the stack is listed from the top.
    const struct {
        const char* expression;
        const char* error;
    } cases[] = {
        {"a&&b", "2 parameters needed for operator $."},
        {"a +", "2 parameters needed for operator $+"},
        {"nand a", "2 parameters needed for operator $NAND"},
        {"!", "1 parameter needed for operator $!"},
        {"a . !", "2 parameters needed for operator $."},
        {"a b",
         "Expression invalid - stack not empty. Stack: BooleanExpressionParser.Tokens.VariableNode, "
         "BooleanExpressionParser.Tokens.VariableNode"},
        {"a ! b", "Expression invalid - stack not empty. Stack: BooleanExpressionParser.Tokens.NotOperatorNode, "
                  "BooleanExpressionParser.Tokens.VariableNode"},
        {"()", "Expression invalid - stack not empty. Stack: "},
        {"(a", "OPEN_PAREN on operator stack."},
        {"a)", "Stack empty."},
        {"a = b", "Invalid token (match found at wrong position) at position 2, match 'b' found at position 4"},
        {" ;x", "Expression cannot be empty"},
        {"   ", "Expression cannot be empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.expression), c.error) << c.expression;
}

TEST(ExpressionParser, EmptyExpressionIsAnArgumentErrorNamingInput) {
    try {
        ExpressionWrapper wrapper(" ;x");
        FAIL() << "accepted an empty expression";
    } catch (const ExpressionArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "input");
    }
}

TEST(ExpressionParser, TruthTables) {
    const struct {
        const char* expression;
        bool ff, ft, tf, tt;  // values for (a, b)
    } cases[] = {
        {"a . b", false, false, false, true},
        {"a + b", false, true, true, true},
        {"a nand b", true, true, true, false},
        {"a nor b", true, false, false, false},
        {"a xor b", false, true, true, false},
        {"a xnor b", true, false, false, true},
        {"a => b", true, true, false, true},
        {"a . !!b", false, false, false, true},
    };
    for (const auto& c : cases) {
        const Ast ast = Parser::Parse(c.expression);
        // The order must match the bits of i below: i = 2 means a is true and b false, which picks
        // tf.
        const bool expected[] = {c.ff, c.ft, c.tf, c.tt};
        for (int i = 0; i < 4; ++i) {
            const VariableValues values{{"a", (i & 2) != 0}, {"b", (i & 1) != 0}};
            EXPECT_EQ(ast.Root->Evaluate(values), expected[i]) << c.expression << " with a=" << (i >> 1) << " b=" << (i & 1);
        }
    }
}

TEST(ExpressionParser, MissingVariableIsNamedUnlessTheLaterOperandDecides) {
    const Ast ast = Parser::Parse("a . b");
    EXPECT_FALSE(ast.Root->Evaluate({{"b", false}}));  // b decides; a is never read
    try {
        // With b true the result depends on a, so a is now looked up and found missing.
        ast.Root->Evaluate({{"b", true}});
        FAIL() << "evaluated without a";
    } catch (const ExpressionError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("'a'"));
    }
}

TEST(ExpressionParser, VariableOrderSortsVariables) {
    // Variables missing from the order come first, as they appear, and the listed ones follow:
    // with only b listed, a and c go ahead of it.
    EXPECT_THAT(Parser::Parse("a . b . c;b").Variables, ElementsAre("a", "c", "b"));
    EXPECT_THAT(Parser::Parse("a . b ; b , a").Variables, ElementsAre("b", "a"));
    // Repeats are dropped, but names that differ in case are separate variables.
    EXPECT_THAT(Parser::Parse("B . b . B").Variables, ElementsAre("B", "b"));

    // Text after a second semicolon is dropped, and the spaces around the expression and each name
    // are trimmed.
    const ExpressionWrapper ordered("a . b ; b , a ; ignored");
    EXPECT_EQ(ordered.Expression, "a . b");
    EXPECT_THAT(ordered.VariableOrder, ElementsAre("b", "a"));
    EXPECT_TRUE(ExpressionWrapper("a;").VariableOrder.empty());
    // An empty place between two commas is kept as an empty name, whereas nothing at all after the
    // semicolon gives an empty list.
    EXPECT_THAT(ExpressionWrapper("a; x,,y ").VariableOrder, ElementsAre("x", "", "y"));
}

TEST(ExpressionParser, DeepNestingNeitherRecursesInTheParserNorOnRelease) {
    std::string nots(100000, '!');
    nots.push_back('a');
    // Builds a chain of 100000 Not nodes and frees it at the end of the statement; one stack frame
    // per level could exhaust the call stack. The tree is not evaluated here.
    EXPECT_THAT(Parser::Parse(nots).Variables, ElementsAre("a"));
    std::string brackets(100000, '(');
    brackets.push_back('a');
    EXPECT_EQ(ErrorOf(brackets), "OPEN_PAREN on operator stack.");
}

}  // namespace
