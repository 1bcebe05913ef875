/*
 * Builds the registry name of a closed generic type: "Pair" over "A" and "B" gives "Pair<A,B>".
 */
#include "core/triggers/TriggerGenericType.h"

std::string GenericTypeSpec::ToString() const {
    if (TypeName.empty()) return {};
    std::string text = TypeName + "<";
    for (size_t i = 0; i < GenericParameterTypeNames.size(); ++i) {
        if (i > 0) text += ",";
        text += GenericParameterTypeNames[i];
    }
    return text + ">";
}
