#pragma once
// A closed generic type chosen in the editor by names: "ITrigger" over
// "GameObject" names the registered type or interface "ITrigger<GameObject>".
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

struct GenericTypeSpec {
    std::string TypeName;
    std::vector<std::string> GenericParameterTypeNames;

    // The registry name of the closed type: TypeName<P1,P2> (no blanks);
    // empty when TypeName is.
    std::string GetGenericType() const { return ToString(); }
    std::string ToString() const;

    static void Reflect(engine::TypeBuilder<GenericTypeSpec>& t) {
        t.Field("TypeName", &GenericTypeSpec::TypeName)
            .Field("GenericParameterTypeNames", &GenericTypeSpec::GenericParameterTypeNames);
    }
};
