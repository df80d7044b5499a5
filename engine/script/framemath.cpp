/*
 * Builds, multiplies, inverts and decomposes 3x3 matrices, and on top of them runs the script's
 * vector, axes and coordinate-system operations. Axes of whatever form become a matrix through
 * toMatrix; combine multiplies there and stores the result through setMatrixForm or setAngleForm.
 * matrixFromHpbScale and decomposeHpbScale are the two ends of the angle path, so a change to the
 * rotation order in one must be made in the other. No state is kept between calls.
 */
#include "engine/script/framemath.h"

#include <cmath>
#include <cstring>

Mat3d identityMatrix()
{
    Mat3d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = i == j ? 1.0 : 0.0;
    return r;
}

// i and j must differ, or the four writes land on one cell. The order of the pair sets the
// direction: (0, 1) at 90 degrees makes row 0 (0, 1, 0), while (2, 0) puts +sin at [2][0] and -sin
// at [0][2].
Mat3d axisPairRotation(int i, int j, double theta)
{
    Mat3d r = identityMatrix();
    double c = std::cos(theta), s = std::sin(theta);
    r.m[i][i] = c;
    r.m[i][j] = s;
    r.m[j][i] = -s;
    r.m[j][j] = c;
    return r;
}

Mat3d matrixMultiply(const Mat3d& a, const Mat3d& b)
{
    Mat3d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

// Each entry is a row of a dotted with a row of b. For a pure rotation b the transpose is the
// inverse, which lets decomposeHpbScale take off a turn without matrixInverse.
Mat3d matrixMultiplyTransposed(const Mat3d& a, const Mat3d& b)
{
    Mat3d r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[j][0] + a.m[i][1] * b.m[j][1] + a.m[i][2] * b.m[j][2];
    return r;
}

double matrixDeterminant(const Mat3d& a)
{
    const double(*m)[3] = a.m;
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Mat3d matrixInverse(const Mat3d& a)
{
    const double(*m)[3] = a.m;
    double d = matrixDeterminant(a);
    Mat3d r;
    // Cofactors with row and column swapped: [0][1] holds the cofactor of [1][0]. They go into r
    // because later entries still read the input.
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
    r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
    r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
    return r;
}

void matrixInvert(Mat3d& m) { m = matrixInverse(m); }

void rowTimesMatrix(const Mat3d& m, double v[3])
{
    // Saved first, since the loop overwrites v while later columns still need the old values.
    double x = v[0], y = v[1], z = v[2];
    for (int j = 0; j < 3; ++j) v[j] = x * m.m[0][j] + y * m.m[1][j] + z * m.m[2][j];
}

// Compares exactly, so a matrix that is identity only up to rounding fails: a full turn leaves a
// sine near -2.4e-16.
bool isIdentityMatrix(const Mat3d& m)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m.m[i][j] != (i == j ? 1.0 : 0.0)) return false;
    return true;
}

bool isRightHanded(const Mat3d& a)
{
    // This is the sign of the determinant, so rows that lie in one plane give 0 and count as not
    // right-handed.
    const double(*m)[3] = a.m;
    double cx = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    double cy = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    double cz = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    return cx * m[2][0] + cy * m[2][1] + cz * m[2][2] > 0;
}

Mat3d matrixFromXyz(double a, double b, double c)
{
    // With row vectors the leftmost factor acts first: c, then b, then a. matrixFromRpy runs the
    // same three turns the other way round.
    return matrixMultiply(matrixMultiply(axisPairRotation(0, 1, c), axisPairRotation(0, 2, b)),
                          axisPairRotation(1, 2, a));
}

Mat3d matrixFromRpy(double a, double b, double c)
{
    return matrixMultiply(matrixMultiply(axisPairRotation(1, 2, a), axisPairRotation(0, 2, b)),
                          axisPairRotation(0, 1, c));
}

Mat3d matrixFromHpbScale(double h, double p, double b, const double s[3])
{
    Mat3d r = matrixMultiply(matrixMultiply(axisPairRotation(0, 1, b), axisPairRotation(1, 2, p)),
                             axisPairRotation(2, 0, h));
    // Scaling whole rows equals diag(s) on the left, so a point is scaled along its own axes
    // before it is turned.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] *= s[i];
    return r;
}

void decomposeHpbScale(Mat3d m, double& h, double& p, double& b, double s[3])
{
    // Takes the scale out as row lengths and leaves unit rows for the angles. A row of length zero
    // divides 0 by 0, and the NaN spreads into the angles.
    for (int i = 0; i < 3; ++i) {
        s[i] = std::sqrt(m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]);
        for (int j = 0; j < 3; ++j) m.m[i][j] /= s[i];
    }
    // A rotation cannot mirror, so the mirroring moves into the z scale. Negating row 2 and s[2]
    // together keeps their product: rows (1,0,0), (0,1,0), (0,0,-2) give scale (1, 1, -2) and zero
    // angles.
    if (!isRightHanded(m)) {
        for (int j = 0; j < 3; ++j) m.m[2][j] = -m.m[2][j];
        s[2] = -s[2];
    }
    // Row 2 of the rotation is (cos p sin h, -sin p, cos p cos h), so its x and z give the
    // heading. Undoing that turn leaves (0, -sin p, cos p) for the pitch, and undoing the pitch
    // leaves row 0 as (cos b, sin b, 0) for the bank.
    h = std::atan2(m.m[2][0], m.m[2][2]);
    m = matrixMultiplyTransposed(m, axisPairRotation(2, 0, h));
    // With the heading gone [2][2] is not negative, so pitch comes out between -90 and +90
    // degrees. A frame built with 120 degrees of pitch returns as other angles for the same
    // rotation.
    p = std::atan2(-m.m[2][1], m.m[2][2]);
    m = matrixMultiplyTransposed(m, axisPairRotation(1, 2, p));
    b = std::atan2(m.m[0][1], m.m[0][0]);
}

bool isZeroTriple(const double v[3]) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

namespace Zorv {

void scale(Vector& v, double s)
{
    // The second bound keeps the index within the four components makeVector fills, whatever count
    // says.
    for (int i = 0; i < v.count && i < 4; ++i) v.v[i] *= s;
}

void add(Vector& v, const Vector& o)
{
    if (v.count != o.count || v.count <= 0) return;
    for (int i = 0; i < v.count && i < 4; ++i) v.v[i] += o.v[i];
}

void subtract(Vector& v, const Vector& o)
{
    if (v.count != o.count || v.count <= 0) return;
    for (int i = 0; i < v.count && i < 4; ++i) v.v[i] -= o.v[i];
}

double length(const Vector& v)
{
    double sum = 0;
    for (int i = 0; i < v.count && i < 4; ++i) sum += v.v[i] * v.v[i];
    return std::sqrt(sum);
}

void setCross(Vector& v, const Vector& a, const Vector& b)
{
    // All three are computed before the first store, so v may be a or b itself.
    double x = a.v[1] * b.v[2] - a.v[2] * b.v[1];
    double y = a.v[2] * b.v[0] - a.v[0] * b.v[2];
    double z = a.v[0] * b.v[1] - a.v[1] * b.v[0];
    v.v[0] = x;
    v.v[1] = y;
    v.v[2] = z;
    v.count = 3;
}

void copyXyz(Vector& v, const Vector& source)
{
    // The target's count is left as it was, even when it is not 3.
    if (source.count != 3) return;
    for (int i = 0; i < 3; ++i) v.v[i] = source.v[i];
}

Vector makeVector(int count, double x, double y, double z, double t)
{
    Vector v;
    v.v[0] = x;
    v.v[1] = y;
    v.v[2] = z;
    v.v[3] = t;
    v.count = count;
    v.reserved = 0;
    return v;
}

void assign(Axes& a, const Axes& o)
{
    a.rows = o.rows;
    // Rows outside the form in use keep their old contents in the target, which is harmless only
    // while readers check rows first.
    int n = o.rows == 2 ? 2 : o.rows == 3 ? 3 : 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 3; ++j) a.m[i][j] = o.m[i][j];
}

Mat3d toMatrix(const Axes& a)
{
    if (a.rows == 0) return identityMatrix();
    Mat3d r;
    if (a.rows == 3) {
        std::memcpy(r.m, a.m, sizeof r.m);
        return r;
    }
    // Any form other than 0 and 3 is read as angles and scale here, as it is in toAnglesScale.
    return matrixFromHpbScale(a.m[0][0], a.m[0][1], a.m[0][2], a.m[1]);
}

void toAnglesScale(const Axes& a, double angles[3], double scale[3])
{
    if (a.rows == 0) {
        for (int i = 0; i < 3; ++i) {
            angles[i] = 0;
            scale[i] = 1;
        }
    } else if (a.rows == 3) {
        Mat3d m;
        std::memcpy(m.m, a.m, sizeof m.m);
        decomposeHpbScale(m, angles[0], angles[1], angles[2], scale);
    } else {
        for (int i = 0; i < 3; ++i) {
            angles[i] = a.m[0][i];
            scale[i] = a.m[1][i];
        }
    }
}

bool getAnglesScale(const Axes& a, double angles[3], double scale[3])
{
    // On a wrong form the outputs stay unwritten, so callers must test the result.
    if (a.rows != 2) return false;
    toAnglesScale(a, angles, scale);
    return true;
}

bool getMatrix(const Axes& a, Mat3d& m)
{
    if (a.rows != 3) return false;
    std::memcpy(m.m, a.m, sizeof m.m);
    return true;
}

bool isIdentity(const Axes& a)
{
    if (a.rows == 0) return true;
    if (a.rows == 2)
        return a.m[0][0] == 0 && a.m[0][1] == 0 && a.m[0][2] == 0 && a.m[1][0] == 1 &&
               a.m[1][1] == 1 && a.m[1][2] == 1;
    if (a.rows == 3) return isIdentityMatrix(toMatrix(a));
    return false;
}

// Matrix rows give lengths, so a mirrored frame reads as positive here, while toAnglesScale
// reports its z scale as negative.
void rowScales(const Axes& a, double s[3])
{
    for (int i = 0; i < 3; ++i) {
        if (a.rows == 3)
            s[i] = std::sqrt(a.m[i][0] * a.m[i][0] + a.m[i][1] * a.m[i][1] + a.m[i][2] * a.m[i][2]);
        else if (a.rows == 2)
            s[i] = a.m[1][i];
        else
            s[i] = 1;
    }
}

void scaleBy(Axes& a, double x, double y, double z)
{
    if (a.rows == 3) {
        for (int i = 0; i < 3; ++i) {
            a.m[i][0] *= x;
            a.m[i][1] *= y;
            a.m[i][2] *= z;
        }
    } else if (a.rows == 2) {
        a.m[1][0] *= x;
        a.m[1][1] *= y;
        a.m[1][2] *= z;
    }
}

void combine(Axes& a, const Axes& b, bool inverse)
{
    // Both operands are copied into matrices before a is written, so a and b may be the same
    // record.
    Mat3d mb = toMatrix(b);
    if (inverse) matrixInvert(mb);
    Mat3d r = matrixMultiply(toMatrix(a), mb);
    // Angle form wins if either side has it. Two identities therefore end up in matrix form,
    // holding an identity matrix.
    if (a.rows != 2 && b.rows != 2) {
        setMatrixForm(a, r);
        return;
    }
    double anglesA[3], scaleA[3], anglesB[3], scaleB[3], angles[3], sc[3];
    toAnglesScale(a, anglesA, scaleA);
    toAnglesScale(b, anglesB, scaleB);
    decomposeHpbScale(r, angles[0], angles[1], angles[2], sc);
    // Only the angles are kept from the decomposition; its scale is replaced by the
    // factor-by-factor result. Scales (2,1,1) and (3,1,1) give (6,1,1), or (0.67,1,1) when inverse
    // is set.
    for (int i = 0; i < 3; ++i) sc[i] = inverse ? scaleA[i] / scaleB[i] : scaleA[i] * scaleB[i];
    setAngleForm(a, angles, sc);
}

void setIdentity(Axes& a)
{
    std::memset(&a, 0, sizeof a);
    a.rows = 0;
}

void setAngleForm(Axes& a, const double angles[3], const double scale[3])
{
    for (int i = 0; i < 3; ++i) {
        a.m[0][i] = angles[i];
        a.m[1][i] = scale[i];
        a.m[2][i] = 0;
    }
    a.rows = 2;
}

void setMatrixForm(Axes& a, const Mat3d& m)
{
    // The byte copy relies on both arrays being 3x3 doubles.
    std::memcpy(a.m, m.m, sizeof a.m);
    a.rows = 3;
}

void reset(CoordSys& c)
{
    std::memset(&c, 0, sizeof c);
    c.axes.rows = 0;
}

void setAxes(CoordSys& c, const Axes& axes) { assign(c.axes, axes); }

bool hasIdentityAxes(const CoordSys& c) { return isIdentity(c.axes); }

void transformPoint(const CoordSys& c, Vector& p, bool inverse)
{
    Mat3d m = toMatrix(c.axes);
    // Vectors of any other count are treated as directions: turned and scaled, but not shifted.
    // Their first three components are still read and written.
    bool moves = p.count == 3;
    if (!inverse) {
        rowTimesMatrix(m, p.v);
        if (moves)
            for (int i = 0; i < 3; ++i) p.v[i] += c.origin[i];
    } else {
        // The inverse runs the steps backwards: the origin was added last, so it must come off
        // before the matrix is undone.
        if (moves)
            for (int i = 0; i < 3; ++i) p.v[i] -= c.origin[i];
        rowTimesMatrix(matrixInverse(m), p.v);
    }
}

void transformFrame(const CoordSys& c, CoordSys& f, bool inverse)
{
    // Built with count 3 so that transformPoint applies the translation to it.
    Vector o = makeVector(3, f.origin[0], f.origin[1], f.origin[2]);
    transformPoint(c, o, inverse);
    for (int i = 0; i < 3; ++i) f.origin[i] = o.v[i];
    combine(f.axes, c.axes, inverse);
}

}  // namespace Zorv
