// Single-precision geometry kernel: 3-vectors, the 3x3 matrix Mat3f, quaternions,
// orthonormal frames, 2-D segment tests and the axis-aligned box Box3f.
//
// Conventions: matrices are row-major and a frame stores its axes as rows;
// points and directions are row vectors (v' = v M). Nothing here allocates.
// Rotation angles are radians: heading h about y, pitch p about x, bank b about z.
#pragma once

#include <cmath>

// Circle constants for the whole tree, in single and double precision. The
// float values are the nearest floats to the exact ones, so they equal every
// spelling of them the code used before (3.1415927f, 3.14159265f, ...).
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kFourPi = 12.5663706143591729539f;
constexpr float kInverseFourPi = 0.0795774715459476678844f;
constexpr double kPiD = 3.14159265358979323846;
constexpr double kTwoPiD = 6.28318530717958647692;

struct Vec3f {
    float x, y, z;

    float operator[](int i) const { return (&x)[i]; }
    float& operator[](int i) { return (&x)[i]; }
};

inline Vec3f operator+(const Vec3f& a, const Vec3f& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3f operator-(const Vec3f& a, const Vec3f& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3f operator-(const Vec3f& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3f operator*(const Vec3f& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3f operator*(float s, const Vec3f& a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3f operator/(const Vec3f& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline Vec3f& operator+=(Vec3f& a, const Vec3f& b) { a.x += b.x; a.y += b.y; a.z += b.z; return a; }
inline Vec3f& operator-=(Vec3f& a, const Vec3f& b) { a.x -= b.x; a.y -= b.y; a.z -= b.z; return a; }
inline Vec3f& operator*=(Vec3f& a, float s) { a.x *= s; a.y *= s; a.z *= s; return a; }
inline bool operator==(const Vec3f& a, const Vec3f& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline bool operator!=(const Vec3f& a, const Vec3f& b) { return !(a == b); }
inline float dot(const Vec3f& a, const Vec3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3f cross(const Vec3f& a, const Vec3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float lengthSquared(const Vec3f& a) { return dot(a, a); }
inline float length(const Vec3f& a) { return std::sqrt(dot(a, a)); }
// Mean of the three components: a colour's brightness.
inline float mean3(const Vec3f& c) { return (c.x + c.y + c.z) / 3.0f; }
// What a colour weighs when a path is continued or sampled by it: halfway
// between its mean and its largest component.
inline float importance(const Vec3f& c) { return (mean3(c) + std::fmax(c.x, std::fmax(c.y, c.z))) / 2.0f; }
// Unit vector along a; the zero vector stays zero rather than turning into NaN.
Vec3f normalize(const Vec3f& a);

// 2-D point, and a 2-D segment as origin plus direction.
struct Vec2f {
    float x, y;
};
struct Segment2f {
    float x, y;    // origin
    float dx, dy;  // direction (end = origin + direction)
};
struct Box2f {
    Vec2f lo, hi;
};

// A point on a plane with the plane's normal.
struct PointNormal {
    Vec3f point, normal;
};

// Heading, pitch and bank (radians) followed by a per-row scale.
struct Angles3f {
    float h, p, b;
    Vec3f scale;
};

struct Mat3f {
    float m[3][3];  // m[row][column]

    static Mat3f identity();
    Vec3f row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    void setRow(int i, const Vec3f& v) { m[i][0] = v.x; m[i][1] = v.y; m[i][2] = v.z; }

    void copy(const Mat3f& o);
    void transpose();
    void scale(float s);                 // all nine entries times s
    void divide(float s);                // all nine entries divided by s
    void scaleRows(const Vec3f& s);      // row i times s[i]
    void divideRows(const Vec3f& s);     // row i divided by s[i]
    Vec3f rowLengths() const;
    void normalizeRows();                // a zero row stays zero
    bool isIdentity() const;             // exact comparison; NaN is never equal

    void rowTimes(const Vec3f& v, Vec3f& out) const;  // out = v M
    void transformRow(Vec3f& v) const;                // v = v M
    void mulVector(Vec3f& v) const;                   // v = M v
    void mulVectorPrecise(Vec3f& v) const;            // v = M v, sums in double
    void multiply(const Mat3f& o);                    // this = this * o
    void multiplyInto(const Mat3f& a, const Mat3f& b);  // this = a * b (aliasing allowed)
    void transformColumns(const Mat3f& o);            // this = this * transpose(o)

    float determinant() const;
    // out = inverse (aliasing allowed); returns the determinant. A singular matrix
    // leaves non-finite entries, so callers test the returned determinant.
    float inverse(Mat3f& out) const;
    bool isRightHanded() const;  // (row0 x row1) . row2 > 0

    // Rz(b) * Rx(p) * Ry(h).
    static Mat3f fromAngles(float h, float p, float b);
    // Rx(p) * Ry(-h) * Rz(b).
    static Mat3f fromAnglesXYZ(float h, float p, float b);
    // The rotation whose row 2 is the unit direction d, banked by b.
    static Mat3f fromDirection(const Vec3f& d, float b);

    // Heading, pitch and bank of this rotation (scale left alone); returns whether
    // the matrix is right-handed. A mirrored matrix is read with row 2 negated.
    bool toAngles(Angles3f& out) const;
    // Row lengths as the scale, then the angles; a mirrored matrix gets a negative z scale.
    bool scaleOf(Angles3f& out) const;

    // Makes the rows perpendicular again, keeping each row's length and the handedness.
    void orthonormalize();
};

struct Quat {
    float x, y, z, w;

    static Quat fromAxisAngle(const Vec3f& unitAxis, float angle);
    void multiply(const Quat& q);                 // this = q (x) this
    void rotateVector(Vec3f& v) const;            // v = conj(this) (x) (v, 0) (x) this
    void rotateRows(Mat3f& mtx) const;            // rotateVector on each row
};

// Orthonormal frames built from one given axis; results are right-handed and each
// built axis is unit length. The given axis is stored as passed.
namespace TangentFrame {
void fromNormal(Mat3f& frame, const Vec3f& n);       // row 2 = n
void fromFirstAxis(Mat3f& frame, const Vec3f& u);    // row 0 = u
void fromSecondAxis(Mat3f& frame, const Vec3f& v);   // row 1 = v
}  // namespace TangentFrame

// x moved by n steps of its own binade (2^-24 of the frexp mantissa) up (dir +1) or
// down (dir -1); values within n smallest normals of 0 jump to n * dir * FLT_MIN.
float nudgeFloat(float x, int n, int dir);

// True when segments p1-p2 and p3-p4 cross strictly inside both.
bool segmentsCross2D(const Vec2f& p1, const Vec2f& p2, const Vec2f& p3, const Vec2f& p4);
// True when the origin-direction segments a and b meet (ends included); parallel never.
bool segmentsMeet2D(const Segment2f& a, const Segment2f& b);
// Signed x distance from p to edge a-b at p's height, for the even-odd inside test;
// dflt when the edge does not span p's height.
float edgeCrossingX(const Vec2f& a, const Vec2f& b, const Vec2f& p, float dflt);
float lineParam2D(const Segment2f& s, const Vec2f& p);  // (p - origin) . direction
float offsetAlongNormal(const PointNormal& pn, const Vec3f& p);
Vec2f dropAxis(const Vec3f& v, int axis);  // 0 -> (y, z), 1 -> (x, z), 2 -> (x, y)
float triangleArea(const Vec3f& a, const Vec3f& b, const Vec3f& c);
void sortDescending3(float v[3]);
void orderDescending3(const float v[3], int order[3]);

// Face selector of Box3f::intersectRay.
enum BoxFace { BoxFaceEntry = 0, BoxFaceExit = 1 };

struct Box3f {
    Vec3f lo, hi;  // minimum and maximum corner

    void setPoint(const Vec3f& p);
    static Box3f fromPoint(const Vec3f& p);
    void copy(const Box3f& o);
    void extend(const Vec3f& p);
    void extendBox(const Box3f& o);
    void intersect(const Box3f& o);  // may leave an inverted box
    void fixInverted();              // inverted axes collapse to their mean
    void clip(const Box3f& o);       // intersect, then fixInverted
    void makeCubic();                // grow to the cube of the largest side about the centre

    void widenUlps(int n);   // minima n float steps down, maxima n steps up
    void inflateUlps(int n); // both ends of an axis grow by the larger of the two steps

    float center(Vec3f& c) const;  // returns the squared half diagonal
    Vec3f size() const;
    float maxExtent() const;
    float maxAbs() const;
    float volume() const;
    bool contains(const Box3f& o) const;  // bounds included
    bool overlaps(const Box3f& o) const;  // touching counts

    // Corner i: bit 2 max x, bit 1 max y, bit 0 max z.
    Vec3f corner(int i) const;
    void corners(Vec3f out[8]) const;
    // Edge e (0-3 along z, 4-7 along y, 8-11 along x): start and unit direction; returns the length.
    float edge(int e, Vec3f& start, Vec3f& dir) const;
    // Octant i: bit 0 upper x half, bit 1 upper y half, bit 2 upper z half.
    void octants(Box3f out[8]) const;
    Box2f projectDropAxis(int axis) const;

    // Slab test on the entry or exit faces: the first axis (x, y, z order, zero
    // direction components skipped) whose face is crossed within [tmin, tmax] inside
    // the other two slabs gives t and axis; otherwise axis = -1 and 3.4028235e38.
    float intersectRay(const Vec3f& origin, const Vec3f& dir, int side, float tmin, float tmax,
                       int& axis) const;
};

// Space and time: x, y, z and t per corner.
struct Box4f {
    float lo[4], hi[4];

    bool contains(const Box4f& o) const;
    bool overlaps(const Box4f& o) const;
};
