/*
 * Pins down the observable behaviour of the script value types: the names they report, the text
 * they produce, their conversions, member lookup, symbol references and array ownership. Text
 * checks go through one helper that calls toString, so they cover the same path for each type.
 * Several tests reuse an output variable or a value from an earlier step, so the order of
 * statements within a test matters. Ownership is checked by use counts and by reading one object
 * after its counterpart has been cleared or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/script/datatype.h"
#include "engine/script/scripterrors.h"
#include "engine/script/framemath.h"
#include "script_test_util.h"

namespace {

std::string textOf(datatype& v)
{
    OwnedString s;
    if (!v.toString(s)) return "<none>";
    return s.c_str();
}

TEST(Values, TypeNames)
{
    EXPECT_STREQ(dtTypeName(dtUnknown), "{unknown}");
    EXPECT_STREQ(dtTypeName(dtSymbolName), "#symbolName#");
    EXPECT_STREQ(dtTypeName(26), "shapeSelection");
    EXPECT_STREQ(dtTypeName(34), "{anim vectors}");
    // The count itself is used as a code here and must fall back to the unknown name.
    EXPECT_STREQ(dtTypeName(dtTypeCodeCount), "{unknown}");
    dt_double d;
    DtVector v;
    DtAxes a;
    DtCoordSys c;
    DtArray arr;
    dt_string s("x");
    dt_void nothing;
    EXPECT_STREQ(d.typeName(), "double");
    EXPECT_STREQ(v.typeName(), "vector");
    EXPECT_STREQ(a.typeName(), "axes");
    EXPECT_STREQ(c.typeName(), "coordSys");
    EXPECT_STREQ(arr.typeName(), "array");
    EXPECT_EQ(arr.valueTypeCode(), 0);
    EXPECT_STREQ(s.typeName(), "string");
    EXPECT_STREQ(nothing.typeName(), "{unknown}");
}

TEST(Values, TextForms)
{
    // textOf takes a non-const reference, which a temporary cannot bind to. Dereferencing the
    // unique_ptr gives an lvalue that lives until the end of the full expression.
    EXPECT_EQ(textOf(*std::make_unique<dt_double>(2)), "2");
    EXPECT_EQ(textOf(*std::make_unique<dt_double>(0.25)), "0.25");
    const double comps[3] = {1, 2, 3};
    EXPECT_EQ(textOf(*std::make_unique<DtVector>(3, comps)), "(1,2,3)");
    DtAxes heading = DtAxes::fromDegrees(Zorv::makeVector(3, 90, 0, 0));
    EXPECT_EQ(textOf(heading), "<90,0,0>");
    DtAxes scaled;
    Zorv::scaleBy(scaled.value, 2, 2, 2);
    // With no rotation the angle part stays empty, and three equal factors shrink to one. Unequal
    // factors, as in 1,2,1 below, are written out in full.
    EXPECT_EQ(textOf(scaled), "<>*(2)");
    DtAxes mixed = DtAxes::fromDegrees(Zorv::makeVector(3, 0, 45, 0));
    Zorv::scaleBy(mixed.value, 1, 2, 1);
    EXPECT_EQ(textOf(mixed), "<0,45,0>*(1,2,1)");
    // The matrix form prints through its angles.
    DtAxes matrix;
    Zorv::setMatrixForm(matrix.value, Zorv::toMatrix(heading.value));
    EXPECT_EQ(textOf(matrix), "<90,0,0>");
    DtCoordSys cs = DtCoordSys::fromVector(Zorv::makeVector(3, 1, 2, 3));
    cs.value.axes = heading.value;
    EXPECT_EQ(textOf(cs), "(1,2,3)@<90,0,0>");
    EXPECT_EQ(textOf(*std::make_unique<DtCoordSys>()), "@");
    EXPECT_EQ(textOf(*std::make_unique<dt_void>()), "<void>");
    EXPECT_EQ(textOf(*std::make_unique<DtArray>()), "<none>");

    CaptureStream out;
    dt_double d(1.5);
    EXPECT_TRUE(d.printValue(out));
    DtArray arr;
    EXPECT_FALSE(arr.printValue(out));
    // Only the line for 1.5 is present, so the array's failed print wrote nothing to the stream.
    EXPECT_EQ(out.out, "--- Value=1.5\n");
}

TEST(Values, GettersAndTheirFailureValues)
{
    Zorv::Vector v;
    Zorv::CoordSys c;
    Zorv::Axes a;
    // Starts at a nonzero value so that the 0 below proves the failed getter wrote to it.
    double d = 7;
    // A one-component vector is no number.
    DtVector one(4.0);
    EXPECT_FALSE(one.getDouble(d));
    EXPECT_EQ(d, 0);
    // A number is a one-component vector.
    dt_double n(3);
    EXPECT_TRUE(n.getVector(v));
    EXPECT_EQ(v.count, 1);
    EXPECT_EQ(v.v[0], 3);
    // Two components have no coordinate system; three do.
    const double two[2] = {1, 2};
    DtVector v2(2, two);
    EXPECT_FALSE(v2.getCoordSys(c));
    // A row count of -1 marks the failed conversion; the successful one from three components
    // gives 0 rows, meaning no rotation was set.
    EXPECT_EQ(c.axes.rows, -1);
    const double three[3] = {1, 2, 3};
    DtVector v3(3, three);
    EXPECT_TRUE(v3.getCoordSys(c));
    EXPECT_EQ(c.origin[1], 2);
    EXPECT_EQ(c.axes.rows, 0);
    DtAxes axes;
    EXPECT_TRUE(axes.getCoordSys(c));
    EXPECT_FALSE(n.getAxes(a));
    EXPECT_EQ(a.rows, -1);
    EXPECT_FALSE(axes.getVector(v));
    // v still held one component from the number above, so a count of 0 shows that failure resets
    // it.
    EXPECT_EQ(v.count, 0);
    const char* t = "x";
    EXPECT_FALSE(n.getText(t));
    EXPECT_EQ(t, nullptr);

    // Assigning a string to a number fails and leaves the number at 0.
    dt_double target(9);
    dt_string s("text");
    EXPECT_FALSE(target.assignFrom(s));
    EXPECT_EQ(target.value, 0);
    EXPECT_TRUE(target.assignFrom(n));
    EXPECT_EQ(target.value, 3);
    EXPECT_TRUE(target.clear());
    EXPECT_EQ(target.value, 0);
}

TEST(Values, MembersAndSymbolReferences)
{
    ReaderTextState state;
    ExpressionEvaluator ev(&state, nullptr);
    ExpressionEvaluator* none = &ev;
    DtVector v;
    EXPECT_EQ(v.findMember(*none, "x"), 1);
    EXPECT_EQ(v.findMember(*none, "gray"), 10);
    // Lookup is case-sensitive: "x" is 1, while "X" is not found and gives 0. A number answers -1
    // instead.
    EXPECT_EQ(v.findMember(*none, "X"), 0);
    DtAxes a;
    EXPECT_EQ(a.findMember(*none, "untransform"), 10);
    DtCoordSys c;
    EXPECT_EQ(c.findMember(*none, "origin"), 5);
    DtArray arr;
    EXPECT_EQ(arr.findMember(*none, "size"), 1);
    dt_double d;
    EXPECT_EQ(d.findMember(*none, "x"), -1);

    TestSymbols symbols;
    TestVariable* var = symbols.add("v", new DtVector(3, (const double[]){1, 2, 3}));
    int64_t count = var->useCount();
    {
        dt_symbol ref(var, var);
        EXPECT_EQ(var->useCount(), count + 1);
        EXPECT_STREQ(ref.typeName(), "vector");
        // The reference reports its own code as a symbol but takes its type name and held code
        // from the variable's value.
        EXPECT_EQ(ref.valueTypeCode(), dtSymbolName);
        EXPECT_EQ(ref.heldTypeCode(), dtVector);
        EXPECT_EQ(textOf(ref), "(1,2,3)");
        std::unique_ptr<datatype> copy(ref.clone());
        EXPECT_EQ(var->useCount(), count + 2);
        EXPECT_EQ(copy->ownerSymbol(), var);
        // Gives back the reference's own use at once, leaving the clone's. Leaving the scope then
        // drops just that one; a second release by ref's destructor would end below the starting
        // count.
        ref.releaseStorage();
        EXPECT_EQ(var->useCount(), count + 1);
    }
    EXPECT_EQ(var->useCount(), count);
}

TEST(Values, ArraysOwnAndCloneTheirElements)
{
    DtArray arr;
    for (const char* s : {"one", "two", "three"}) EXPECT_TRUE(arr.append(new dt_string(s)));
    // A null element is accepted, takes up a slot and stays null in a clone.
    EXPECT_TRUE(arr.append(nullptr));
    EXPECT_EQ(arr.size(), 4u);
    std::unique_ptr<datatype> copy(arr.clone());
    DtArray* c = static_cast<DtArray*>(copy.get());
    ASSERT_EQ(c->size(), 4u);
    EXPECT_NE(c->at(0), arr.at(0));
    EXPECT_EQ(c->at(3), nullptr);
    EXPECT_EQ(textOf(*c->at(2)), "three");
    // Destroying the clone first shows that the original's elements are separate objects.
    copy.reset();
    EXPECT_EQ(textOf(*arr.at(1)), "two");

    DtArray other;
    EXPECT_TRUE(other.append(new dt_double(1)));
    EXPECT_TRUE(other.assignArray(arr));
    // The array held one number before, so 4 rather than 5 shows that assignment replaces the
    // contents.
    EXPECT_EQ(other.size(), 4u);
    EXPECT_TRUE(arr.clear());
    EXPECT_EQ(arr.size(), 0u);
    EXPECT_EQ(textOf(*other.at(0)), "one");

    // Strings: a clone owns its text; a symbol's string is borrowed.
    OwnedString symbolText("shared");
    dt_string borrowed(&symbolText, false);
    std::unique_ptr<datatype> owned(borrowed.clone());
    // symbolText is a local object, so releasing the borrowed string must leave it intact.
    borrowed.releaseStorage();
    EXPECT_STREQ(symbolText.c_str(), "shared");
    EXPECT_EQ(textOf(*owned), "shared");
    EXPECT_TRUE(static_cast<dt_string*>(owned.get())->ownsStorage());
}

}  // namespace
