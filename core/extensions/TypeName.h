#pragma once
// A class's own name without its namespaces ("IAdsService"), for messages.
#include <string>
#include <typeinfo>

std::string DemangledTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <class T> std::string ShortTypeName() { return ShortTypeName(typeid(T)); }
