// Double-precision frame arithmetic behind the script's vectors, axes and
// coordinate systems.
//
// Conventions:
// - Points and directions are row vectors: p maps through M to p*M, so row i
//   of a matrix is the image of the i-th unit axis, and in A*B the
//   transformation A is applied first.
// - Axes come in three forms (Zorv::Axes::rows): 0 identity (no row is read),
//   2 angle form (row 0 heading, pitch, bank in radians; row 1 the scale
//   factors), 3 matrix form (the three rows). A coordinate system maps p to
//   p*M + origin.
// - Heading turns about y, pitch about x, bank about z; with y up a heading of
//   +90 degrees turns the z axis onto +x.
// - Nothing here fails or allocates; a singular matrix inverts to non-finite
//   values rather than an error.
//
// The record operations are free functions named after the operation, so
// Zorv::scale(v, 2) is the vector's scale, Zorv::combine(a, b, false) the
// axes' combination.
#pragma once

#include "abi/zorvvalues.h"

struct Mat3d {
    double m[3][3];
};

Mat3d identityMatrix();
// Identity with M[i][i] = cos, M[i][j] = sin, M[j][i] = -sin, M[j][j] = cos:
// turns axis i toward axis j by theta.
Mat3d axisPairRotation(int i, int j, double theta);
Mat3d matrixMultiply(const Mat3d& a, const Mat3d& b);            // A*B
Mat3d matrixMultiplyTransposed(const Mat3d& a, const Mat3d& b);  // A*B^T
double matrixDeterminant(const Mat3d& m);
// Adjugate over determinant, without a test for a zero determinant.
Mat3d matrixInverse(const Mat3d& m);
void matrixInvert(Mat3d& m);
// v (x, y, z) becomes v*M.
void rowTimesMatrix(const Mat3d& m, double v[3]);
bool isIdentityMatrix(const Mat3d& m);
// (row0 x row1) . row2 > 0
bool isRightHanded(const Mat3d& m);
Mat3d matrixFromXyz(double a, double b, double c);  // R01(c) R02(b) R12(a)
Mat3d matrixFromRpy(double a, double b, double c);  // R12(a) R02(b) R01(c)
// diag(s) R01(b) R12(p) R20(h)
Mat3d matrixFromHpbScale(double h, double p, double b, const double s[3]);
// Inverse of matrixFromHpbScale; a mirrored frame gives a negative z scale.
void decomposeHpbScale(Mat3d m, double& h, double& p, double& b, double s[3]);
bool isZeroTriple(const double v[3]);

namespace Zorv {

// Vector operations (only the first count components take part).
void scale(Vector& v, double s);
void add(Vector& v, const Vector& other);       // only when both counts agree
void subtract(Vector& v, const Vector& other);  // only when both counts agree
double length(const Vector& v);
void setCross(Vector& v, const Vector& a, const Vector& b);  // count 3
void copyXyz(Vector& v, const Vector& source);  // only from a 3-vector
Vector makeVector(int count, double x = 0, double y = 0, double z = 0, double t = 0);

// Axes operations.
void assign(Axes& a, const Axes& other);  // the form and the rows in use
Mat3d toMatrix(const Axes& a);
// Angles (radians) and scale of any form.
void toAnglesScale(const Axes& a, double angles[3], double scale[3]);
bool getAnglesScale(const Axes& a, double angles[3], double scale[3]);  // form 2 only
bool getMatrix(const Axes& a, Mat3d& m);                                // form 3 only
bool isIdentity(const Axes& a);
void rowScales(const Axes& a, double s[3]);
// Matrix form: columns scaled (M diag(a,b,c)); angle form: the scale row
// (diag(a,b,c) M); identity: unchanged.
void scaleBy(Axes& a, double x, double y, double z);
// A becomes A*B, or A*B^-1 when inverse is set.
void combine(Axes& a, const Axes& b, bool inverse);
void setIdentity(Axes& a);                       // form 0
void setAngleForm(Axes& a, const double angles[3], const double scale[3]);
void setMatrixForm(Axes& a, const Mat3d& m);

// Coordinate-system operations.
void reset(CoordSys& c);
void setAxes(CoordSys& c, const Axes& axes);
bool hasIdentityAxes(const CoordSys& c);
// p*M + origin, or (p - origin)*M^-1; the origin only moves 3-vectors.
void transformPoint(const CoordSys& c, Vector& p, bool inverse);
// A frame given in c becomes the same frame in c's parent (or the reverse).
void transformFrame(const CoordSys& c, CoordSys& f, bool inverse);

}  // namespace Zorv
