/*
 * Cuts the input at semicolons, trims the parts, keeps the first as the expression and cuts the
 * second at commas into the variable order. The names are not compared with the expression here.
 */
#include "core/expressions/ExpressionWrapper.h"

#include "core/expressions/ExpressionError.h"
#include "core/extensions/Utf8.h"

namespace BooleanExpressionParser {

namespace {
// Keeps empty pieces and returns at least one: "a;;b" gives "a", "" and "b", and empty text gives
// one empty piece. The pieces are views into `text`, so its characters must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}
}  // namespace

ExpressionWrapper::ExpressionWrapper(std::string_view input) {
    const std::string_view trimmed = Utf8::Trim(input);
    std::vector<std::string_view> parts = Split(trimmed, ';');
    for (auto& part : parts) part = Utf8::Trim(part);
    // Refuses blank input and also ";b,a", whose first part is empty.
    if (trimmed.empty() || parts[0].empty()) throw ExpressionArgumentError("Expression cannot be empty", "input");

    // Copied, because the parts only view the caller's characters.
    Expression = std::string(parts[0]);
    // Anything after a second semicolon is ignored.
    if (parts.size() > 1 && !parts[1].empty())
        for (std::string_view name : Split(parts[1], ',')) VariableOrder.emplace_back(Utf8::Trim(name));
}

}  // namespace BooleanExpressionParser
