/*
 * Checks the rotation matrices, axis frames and small vectors of the frame math against results
 * worked out by hand. The matrix tests come first and fix the row-vector convention; the frame
 * tests build on it, since a frame's axes are turned into a matrix to compare them. Axes come in
 * two forms, told apart by their row count: two rows for angles and scales, three for a matrix.
 * Several tests exist because the same operation acts differently on each form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/script/framemath.h"

namespace {

const double kDeg = M_PI / 180.0;

// The tolerance is absolute because a 90 degree turn leaves residues near 1e-17 where the exact
// result is 0.
void expectRow(const double v[3], double x, double y, double z)
{
    EXPECT_NEAR(v[0], x, 1e-12);
    EXPECT_NEAR(v[1], y, 1e-12);
    EXPECT_NEAR(v[2], z, 1e-12);
}

TEST(FrameMath, RotationConventions)
{
    // The three turns pin axis order and sign: x goes to y about z, y goes to z about x, and z
    // goes to x about y.
    double v[3] = {1, 0, 0};
    rowTimesMatrix(matrixFromXyz(0, 0, 90 * kDeg), v);
    expectRow(v, 0, 1, 0);
    double w[3] = {0, 1, 0};
    rowTimesMatrix(matrixFromRpy(90 * kDeg, 0, 0), w);
    expectRow(w, 0, 0, 1);
    const double one[3] = {1, 1, 1};
    double z[3] = {0, 0, 1};
    rowTimesMatrix(matrixFromHpbScale(90 * kDeg, 0, 0, one), z);
    expectRow(z, 1, 0, 0);
    EXPECT_TRUE(isIdentityMatrix(identityMatrix()));
    EXPECT_TRUE(isRightHanded(matrixFromHpbScale(0.3, 0.2, 0.1, one)));
}

TEST(FrameMath, DecomposeInvertsCompose)
{
    const double s[3] = {1, 2, 3};
    double h, p, b, out[3];
    decomposeHpbScale(matrixFromHpbScale(30 * kDeg, 20 * kDeg, 10 * kDeg, s), h, p, b, out);
    EXPECT_NEAR(h, 30 * kDeg, 1e-12);
    EXPECT_NEAR(p, 20 * kDeg, 1e-12);
    EXPECT_NEAR(b, 10 * kDeg, 1e-12);
    expectRow(out, 1, 2, 3);

    // A mirrored frame decomposes with a negative z scale.
    Mat3d m = matrixFromHpbScale(0, 0, 0, s);
    // Negating one row flips the handedness, so the determinant goes from 1*2*3 = 6 to -6 while
    // the angles stay 0.
    for (double& e : m.m[2]) e = -e;
    EXPECT_LT(matrixDeterminant(m), 0);
    decomposeHpbScale(m, h, p, b, out);
    expectRow(out, 1, 2, -3);
}

TEST(FrameMath, InverseAndSingular)
{
    const double s[3] = {2, 1, 0.5};
    Mat3d m = matrixFromHpbScale(0.4, -0.3, 1.2, s);
    Mat3d r = matrixMultiply(m, matrixInverse(m));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(r.m[i][j], i == j ? 1 : 0, 1e-12);
    // The second row is twice the first, so the determinant is 0; the inverse must show this as a
    // non-finite element.
    Mat3d singular = {{{1, 2, 3}, {2, 4, 6}, {0, 0, 1}}};
    Mat3d inv = matrixInverse(singular);
    EXPECT_FALSE(std::isfinite(inv.m[0][0]));
}

TEST(FrameMath, CoordSysTransforms)
{
    Zorv::CoordSys c;
    Zorv::reset(c);
    c.origin[2] = 5;
    const double angles[3] = {90 * kDeg, 0, 0}, one[3] = {1, 1, 1};
    Zorv::setAngleForm(c.axes, angles, one);
    Zorv::Vector p = Zorv::makeVector(3, 1, 0, 0);
    // Heading 90 turns (1,0,0) into (0,0,-1), and adding the origin gives z = 4. Passing true
    // undoes both steps.
    Zorv::transformPoint(c, p, false);
    expectRow(p.v, 0, 0, 4);
    Zorv::transformPoint(c, p, true);
    expectRow(p.v, 1, 0, 0);
    // Only 3-vectors move by the origin.
    Zorv::Vector d = Zorv::makeVector(2, 1, 0);
    Zorv::transformPoint(c, d, false);
    expectRow(d.v, 0, 0, -1);

    // A frame in c, taken to c's parent and back.
    Zorv::CoordSys f;
    Zorv::reset(f);
    f.origin[0] = 1;
    Zorv::CoordSys g = f;
    Zorv::transformFrame(c, g, false);
    expectRow(g.origin, 0, 0, 4);
    Zorv::transformFrame(c, g, true);
    expectRow(g.origin, 1, 0, 0);
    EXPECT_TRUE(Zorv::isIdentity(g.axes) || Zorv::hasIdentityAxes(g) ||
                std::fabs(Zorv::toMatrix(g.axes).m[0][0] - 1) < 1e-12);
}

TEST(FrameMath, AxesCombineAndScale)
{
    const double zero[3] = {0, 0, 0};
    const double s1[3] = {2, 2, 2}, s2[3] = {3, 1, 1};
    Zorv::Axes a, b;
    Zorv::setAngleForm(a, zero, s1);
    Zorv::setAngleForm(b, zero, s2);
    Zorv::Axes c = a;
    // In angle form row 1 holds the scales, which multiply to 2*3 = 6; the inverse divides
    // instead, giving 2/3.
    Zorv::combine(c, b, false);
    EXPECT_EQ(c.rows, 2);
    expectRow(c.m[1], 6, 2, 2);
    c = a;
    Zorv::combine(c, b, true);
    expectRow(c.m[1], 2.0 / 3, 2, 2);

    // Two identity frames combine into an identity matrix form.
    Zorv::Axes i1, i2;
    Zorv::setIdentity(i1);
    Zorv::setIdentity(i2);
    Zorv::combine(i1, i2, false);
    EXPECT_EQ(i1.rows, 3);
    EXPECT_TRUE(Zorv::isIdentity(i1));

    // scaleBy: the angle form scales the local axis, the matrix form the
    // parent component of every axis.
    const double heading[3] = {90 * kDeg, 0, 0}, one[3] = {1, 1, 1};
    Zorv::Axes angle;
    Zorv::setAngleForm(angle, heading, one);
    Zorv::Axes matrix;
    Zorv::setMatrixForm(matrix, Zorv::toMatrix(angle));
    Zorv::scaleBy(angle, 2, 1, 1);
    // Row 0 has no parent x component and stays (0,0,-1); row 2 is (1,0,0) and becomes (2,0,0).
    Zorv::scaleBy(matrix, 2, 1, 1);
    Mat3d ma = Zorv::toMatrix(angle), mm = Zorv::toMatrix(matrix);
    expectRow(ma.m[0], 0, 0, -2);  // local x doubled
    expectRow(mm.m[0], 0, 0, -1);
    expectRow(mm.m[2], 2, 0, 0);   // parent x doubled

    double rs[3];
    Zorv::rowScales(angle, rs);
    expectRow(rs, 2, 1, 1);
}

TEST(FrameMath, VectorOperations)
{
    Zorv::Vector a = Zorv::makeVector(3, 1, 2, 3), b = Zorv::makeVector(2, 1, 1);
    Zorv::add(a, b);  // counts differ: unchanged
    expectRow(a.v, 1, 2, 3);
    Zorv::Vector x = Zorv::makeVector(3, 1, 0, 0), y = Zorv::makeVector(3, 0, 1, 0), z;
    Zorv::setCross(z, x, y);
    expectRow(z.v, 0, 0, 1);
    EXPECT_DOUBLE_EQ(Zorv::length(Zorv::makeVector(2, 3, 4)), 5);
}

}  // namespace
