#include "target/TargetSpec.h"

#include <gtest/gtest.h>

#include "model/Variable.h"
#include "target/Method.h"
#include "target/Operator.h"

namespace {

TEST(TargetSpecTest, StartsEmptyAndNotLoaded) {
    CTargetSpec spec;
    EXPECT_FALSE(spec.IsLoaded());
    EXPECT_EQ(spec.GetTargetName(), u"");
    EXPECT_TRUE(spec.GetVariableMethodList().IsEmpty());
    EXPECT_TRUE(spec.GetWorldObjectList().IsEmpty());
    EXPECT_TRUE(spec.GetOperatorList().IsEmpty());
    EXPECT_EQ(spec.GetMemoryModel(), 0);
    EXPECT_EQ(spec.GetProgSize(), 0);
    EXPECT_EQ(spec.GetHeapSize(), 0);
    EXPECT_EQ(spec.GetRevRequired(), 0);
}

// The lists own their objects: clearing deletes them, world objects with their own methods (the leak
// checker of the sanitizer build sees any that survive). The description stays usable afterwards.
TEST(TargetSpecTest, ClearDeletesEveryObjectOfTheThreeLists) {
    CTargetSpec spec;
    spec.GetVariableMethodList().AddTail(new CMethod);
    spec.GetOperatorList().AddTail(new COperator);
    auto* lamp = new CVariable(nullptr, CVariable::kWorldOutput, u"Lamp");
    lamp->SetMethods(spec.GetVariableMethodList(), false);
    spec.GetWorldObjectList().AddTail(lamp);

    spec.Clear();
    EXPECT_FALSE(spec.IsLoaded());
    EXPECT_TRUE(spec.GetVariableMethodList().IsEmpty());
    EXPECT_TRUE(spec.GetWorldObjectList().IsEmpty());
    EXPECT_TRUE(spec.GetOperatorList().IsEmpty());

    spec.GetOperatorList().AddTail(new COperator);
    EXPECT_EQ(spec.GetOperatorList().GetCount(), 1);
}

}  // namespace
