#include "model/ClassRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const char* const kFileClasses[] = {"CMethod", "COperation", "COperator",  "CVariable",    "CState",
                                    "CMacro",  "CBranch",    "CCondition", "CProductTerm", "CProduct"};

TEST(ClassRegistryTest, CreatesEachFileClassWithSchemaOne) {
    for (const char* name : kFileClasses) {
        const CRuntimeClass* runtimeClass = FindRuntimeClass(name);
        ASSERT_NE(runtimeClass, nullptr) << name;
        EXPECT_STREQ(runtimeClass->className, name);
        EXPECT_EQ(runtimeClass->schema, 1u);
        std::unique_ptr<CObject> object(runtimeClass->create());
        EXPECT_EQ(object->GetRuntimeClass(), runtimeClass);
        EXPECT_TRUE(object->IsKindOf(runtimeClass));
    }
}

TEST(ClassRegistryTest, AnswersNoOtherName) {
    for (const char* name :
         {"", "CStateDoc", "CTargetSpec", "CObject", "cmethod", "CMethod ", "CProductTerms"}) {
        EXPECT_EQ(FindRuntimeClass(name), nullptr) << '"' << name << '"';
    }
    EXPECT_EQ(FindRuntimeClass(std::string("CState\0X", 8)), nullptr);
}

}  // namespace
