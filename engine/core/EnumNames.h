#pragma once
// Member names of an enum, for files that name members rather than numbers
// (dictionary keys). Declared once next to the enum:
//
//   template <> struct engine::EnumNames<ResourceType> {
//       static constexpr std::pair<ResourceType, std::string_view> members[] = {
//           {ResourceType::Coins, "Coins"}, {ResourceType::Gems, "Gems"}};
//   };
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::members[0].first } -> std::convertible_to<E>;
    { EnumNames<E>::members[0].second } -> std::convertible_to<std::string_view>;
};

template <NamedEnum E> std::optional<std::string_view> EnumName(E value) {
    for (const auto& [member, name] : EnumNames<E>::members)
        if (member == value) return name;
    return std::nullopt;
}

template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [member, memberName] : EnumNames<E>::members)
        if (memberName == name) return member;
    return std::nullopt;
}

}  // namespace engine
