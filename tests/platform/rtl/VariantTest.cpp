#include <gtest/gtest.h>

#include "rtl/Exception.h"
#include "rtl/Variant.h"

using namespace rtl;

TEST(Variant, Conversions) {
    EXPECT_DOUBLE_EQ(Variant("12,5").AsFloat(), 12.5);
    EXPECT_EQ(Variant("42").AsInteger(), 42);
    EXPECT_EQ(Variant("2,5").AsInteger(), 2);  // ties to even
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(12.5).AsString(), "12,5");
    EXPECT_EQ(Variant(7).AsString(), "7");
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_TRUE(Variant("true").AsBoolean());
    EXPECT_TRUE(Variant(2).AsBoolean());
    EXPECT_EQ(Variant(TDateTime(EncodeDate(2024, 5, 1))).AsString(), "01/05/2024");
    EXPECT_DOUBLE_EQ(Variant("01/05/2024 10:00").AsDateTime(), EncodeDateTime(2024, 5, 1, 10, 0, 0, 0));
    EXPECT_EQ(Variant(Bytes{'a', 'b'}).AsString(), "ab");
    EXPECT_EQ(Variant("ab").AsBytes(), (Bytes{'a', 'b'}));
    EXPECT_EQ(Variant().AsString(), "");
    EXPECT_EQ(Variant().AsInteger(), 0);
    EXPECT_EQ(Variant(size_t(5)).Type(), VarType::Integer);
    EXPECT_EQ(Variant(TDateTime(1.0)).Type(), VarType::DateTime);
}

TEST(Variant, NullAndBadText) {
    EXPECT_EQ(VarToStr(Null), "");
    EXPECT_EQ(VarToStr(Unassigned), "");
    EXPECT_EQ(VarToStrDef(Null, "-"), "-");
    EXPECT_TRUE(VarIsNull(Null));
    EXPECT_FALSE(VarIsNull(Unassigned));
    EXPECT_TRUE(VarIsClear(Unassigned));
    EXPECT_TRUE(NullIf("").IsNull());
    EXPECT_EQ(NullIf("x"), Variant("x"));
    try {
        Null.AsString();
        FAIL();
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Message(), "Could not convert variant of type (Null) into type (String)");
    }
    EXPECT_THROW(Null.AsInteger(), EVariantError);
    EXPECT_THROW(Null.AsFloat(), EVariantError);
    EXPECT_THROW(Null.AsDateTime(), EVariantError);
    EXPECT_THROW(Variant(1).AsBytes(), EVariantError);
    EXPECT_THROW(Variant("abc").AsInteger(), EConvertError);
    EXPECT_THROW(Variant("1.5").AsFloat(), EConvertError);
    EXPECT_THROW(Variant("x").AsDateTime(), EConvertError);
}

TEST(Variant, Equality) {
    EXPECT_TRUE(Null == Null);
    EXPECT_FALSE(Null == Variant(0));
    EXPECT_FALSE(Null == Unassigned);
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_TRUE(Variant(TDateTime(45000.0)) == Variant(45000));
    EXPECT_TRUE(Variant("a") == Variant("a"));
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_TRUE(Variant("12,5") == Variant(12.5));
    EXPECT_TRUE(Unassigned == Variant(""));
    EXPECT_TRUE(Unassigned == Variant(0));
    EXPECT_FALSE(Variant("x") == Variant(1));
    EXPECT_EQ(std::string(VarTypeName(VarType::Null)), "Null");
}
