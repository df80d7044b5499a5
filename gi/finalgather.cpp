// The final gatherers, their cell grids and the hemisphere cell sampler.
#include "gi/finalgather.h"

#include "gi/framewindow.h"
#include "core/memorylimit.h"
#include "core/vecmath.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "geometry/raycontext.h"
#include "gi/illumtree.h"
#include "shading/surfaces/surface.h"

namespace {

constexpr float kLargest = 3.40282347e38f;
// The floor for returned hit distances, which keeps them above zero where the reciprocal is taken.
constexpr float kTiny = 2.9387359e-39f;  // 2^-128

// A plain mean with equal channel weights: (0.3, 0.6, 0.9) gives 0.6. It steers the sampling and
// does not enter the gathered colour.
inline float luminance(const Vec3f& c) { return (c.x + c.y + c.z) / 3.0f; }

// Child flags of the hemisphere gathers: no caustics, differentials,
// secondary or direct-photon marks; a final-gather ray. A gather ray starts
// afresh at the hit, never as the continuation of the parent's ray.
constexpr uint32_t kGatherCleared = 0x200000u | 0x8000u | 0x2000u | 0x800u | 0x40u | uint32_t(RC_CONTINUATION);

// Gives two axes of the tangent frame built from n. Their azimuth is whatever the frame
// construction picks, so callers that derive gradients must use the same U and V as the sampling
// did.
void frameOf(const Vec3f& n, Vec3f& U, Vec3f& V)
{
    Mat3f f;
    TangentFrame::fromNormal(f, n);
    U = f.row(0);
    V = f.row(1);
}

}  // namespace

// ---------------------------------------------------------------- grids

int32_t FgCellGrid::buildRange(int32_t lo, int32_t hi, int32_t parent)
{
    // A leaf is named by -(index + 1), so that cell 0 becomes -1 and cannot be confused with node
    // 0. Three cells give node 0 with left -1 and right 1, and node 1 with left -2 and right -3.
    if (hi - lo == 1) {
        cells[size_t(lo)].parent = parent;
        return -(lo + 1);
    }
    const int32_t me = int32_t(nodes.size());
    // The node is pushed before its children, which makes the root index 0. It is reached again by
    // index afterwards, since the recursion may move the vector's storage.
    nodes.push_back(FgCellNode{parent, 0, 0, 0, 0});
    const int32_t mid = lo + (hi - lo) / 2;
    const int32_t l = buildRange(lo, mid, me);
    const int32_t r = buildRange(mid, hi, me);
    nodes[size_t(me)].left = l;
    nodes[size_t(me)].right = r;
    return me;
}

void FgCellGrid::build(int32_t m, int32_t n)
{
    rows = std::max(1, m);
    columns = std::max(1, n);
    // Cells are stored column by column: the cell at azimuth a and row b has index a * rows + b.
    cells.assign(size_t(rows) * size_t(columns), FgCellLeaf{-1, 0, 0, Vec3f{0, 0, 0}, 0, 0});
    nodes.clear();
    // A single cell gets no tree, so an empty node list is a valid state that the root sums,
    // descend and resum each handle.
    if (cells.size() > 1) buildRange(0, int32_t(cells.size()), -1);
}

// Recomputes the sums from the leaves up. It is needed after leaf values have been set directly,
// because updateAncestors only adds changes to sums that are already right.
void FgCellGrid::resumNode(int32_t n)
{
    FgCellNode& node = nodes[size_t(n)];
    float v = 0, s = 0;
    for (int32_t c : {node.left, node.right}) {
        if (c >= 0) {
            resumNode(c);
            v += nodes[size_t(c)].value;
            s += nodes[size_t(c)].square;
        } else {
            v += cells[size_t(-c - 1)].value;
            s += cells[size_t(-c - 1)].square;
        }
    }
    node.value = v;
    node.square = s;
}

void FgCellGrid::resum()
{
    if (!nodes.empty()) resumNode(0);
}

float FgCellGrid::rootValue() const { return nodes.empty() ? cells[0].value : nodes[0].value; }
float FgCellGrid::rootSquare() const { return nodes.empty() ? cells[0].square : nodes[0].square; }

// Finds the cell in which the running sum of the values reaches x, so a uniform x between 0 and
// rootValue() picks cells in proportion to their value. With leaves 1 and 3, x = 2 passes the left
// sum, goes on as 1 and ends in the second cell. An x that rounding has pushed past the total ends
// in the last cell.
int32_t FgCellGrid::descend(float x) const
{
    if (nodes.empty()) return 0;
    int32_t n = 0;
    for (;;) {
        const FgCellNode& node = nodes[size_t(n)];
        const float leftSum = node.left >= 0 ? nodes[size_t(node.left)].value : cells[size_t(-node.left - 1)].value;
        int32_t next;
        if (x <= leftSum) {
            next = node.left;
        } else {
            x -= leftSum;
            next = node.right;
        }
        if (next < 0) return -next - 1;
        n = next;
    }
}

// Carries one cell's change up to the root, so a new ray costs a walk along the tree's depth
// instead of a full resum.
void FgCellGrid::updateAncestors(int32_t cell, float dv, float ds)
{
    for (int32_t p = cells[size_t(cell)].parent; p >= 0; p = nodes[size_t(p)].parent) {
        nodes[size_t(p)].value += dv;
        nodes[size_t(p)].square += ds;
    }
}

bool IllumGMesh::build(int32_t samples, int32_t perCell, int32_t threads, const std::function<bool()>& mayContinue)
{
    // Grids that are already built are kept as they are, whatever the arguments; a change of
    // sample count needs exit() first.
    if (built()) return true;
    const int32_t R = std::max(1, samples);
    const int32_t cellRays = std::max(1, perCell);
    // The top level is the smallest j whose j x 3j cells, with cellRays rays in each, take at
    // least R rays. For R = 100 and one ray per cell, sqrt(33.3) rounds up to 6, which gives 6 x
    // 18 = 108 cells.
    const int32_t top = int32_t(std::ceil(std::sqrt(double(R) / cellRays / 3.0)));
    const int32_t count = std::max(1, threads);
    // Level j has j x 3j cells (level 0 one), each with a leaf and about one
    // tree node: every thread holds 1 + top (top + 1) (2 top + 1) / 2 of them.
    const uint64_t t = uint64_t(top);
    // The division by 2 is exact because t (t + 1) is even. For t = 6 the total is 1 + 21 * 13 =
    // 274 cells per thread.
    const uint64_t cells = memlimit::addBytes(1, t * (t + 1) / 2 * (2 * t + 1));
    const uint64_t perThread = memlimit::addBytes(memlimit::bytesOf(cells, sizeof(FgCellLeaf) + sizeof(FgCellNode)),
                                                  memlimit::bytesOf(t + 1, sizeof(FgCellGrid)));
    if (!memlimit::fits(memlimit::bytesOf(perThread, uint64_t(count)),
                        "final gathering with " + std::to_string(R) + " rays (" + std::to_string(count) +
                            (count == 1 ? " thread)" : " threads)")))
        return false;
    perCell_ = cellRays;
    top_ = top;
    threads_ = count;
    grids_.assign(size_t(threads_), std::vector<FgCellGrid>(size_t(top_) + 1));
    for (auto& perThread : grids_)
        for (int32_t j = 0; j <= top_; ++j) {
            if (mayContinue && !mayContinue()) {
                // A break drops the grids made so far and sets the thread count to zero, so grid()
                // answers null for every thread and the gatherers fall back on a local grid.
                exit();
                return false;
            }
            perThread[size_t(j)].build(j == 0 ? 1 : j, j == 0 ? 1 : 3 * j);
        }
    return true;
}

void IllumGMesh::exit()
{
    grids_.clear();
    threads_ = 0;
}

// Each thread has its own set of levels, so a gather can write into its grid without a lock. A
// null result is a normal answer that callers must handle.
FgCellGrid* IllumGMesh::grid(int32_t thread, int32_t level)
{
    if (thread < 0 || thread >= threads_ || level < 0 || level > top_) return nullptr;
    return &grids_[size_t(thread)][size_t(level)];
}

// ---------------------------------------------------------------- shared steps

void fgCounts(AdaptiveSampleStats& st, const FgSampling& block, RayContext& rc, bool boost)
{
    st.generator = &rc.traceState->generator;
    // The random number is drawn from the trace state's generator, so each call moves that
    // thread's sequence on by one before any ray is shot.
    st.init(block, std::max(0.0f, rc.weight), rc.traceState->generator.next(), boost);
}

// Common setup for gather and shadow rays. The sign of the start offset follows the side of the
// surface that was hit, so the child leaves on the same side as the parent's hit.
void fgStartChild(RayContext& k, const RayContext& rc, const Vec3f& origin, const Vec3f& d)
{
    k.initBare(rc.traceState);
    k.origin = origin;
    k.direction = d;
    k.leaf = rc.leaf;
    k.setEpsilon((rc.flags & RC_BACKSIDE) ? -2 : 2, 0);
}

// Weight of a gather ray when emitters are sampled as well. The ray's density c / pi is turned
// into a density per area at the hit by the hit's cosine over the squared distance, the measure
// the table's density is compared in. Densities of 3 for the ray and 1 for the table give the ray
// 0.75; FgForward::gather takes the other share.
float fgEmitterBalance(const RayContext& k, const Vec3f& d, float c, const FgEmitterTable& emitters)
{
    const float p = std::max(0.0f, -dot(k.geometricNormal, d)) * (c / kPi) / (k.t * k.t);
    const float e = emitters.densityOf(k);
    // A hit the table could not have chosen is the gather ray's alone.
    if (!(e > 0.0f)) return 1.0f;
    return p / (p + e);
}

// Traces one ray at azimuth phi and cosine c about W and returns the hit distance, held between
// kTiny and the limit. The colour comes back ready to be averaged, because the callers draw c
// cosine-weighted and so leave the cosine out.
float fgGatherRay(RayContext& rc, const Vec3f& U, const Vec3f& V, const Vec3f& W, float phi, float c,
                  uint32_t childFlags, float childWeight, uint32_t flags, float limit, Vec3f& colour,
                  const FgEmitterTable* emitters)
{
    const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
    const Vec3f d = normalize(s * (std::cos(phi) * U + std::sin(phi) * V) + c * W);
    RayContextD child;
    RayContext& k = child.rc;
    fgStartChild(k, rc, rc.point, d);
    k.flags = childFlags & ~uint32_t(RC_DIFFERENTIALS);
    k.weight = childWeight;
    // The cosine-weighted density of this direction, the same one fgEmitterBalance starts from.
    k.carriedValue = c / kPi;
    k.traceColor(colour);
    // The rays are distributed about the geometric normal here, so the colour is reweighted to the
    // cosine about the shading normal. The floor of 0.05 limits the factor to 20 for rays near the
    // horizon.
    if (!(flags & FG_WORKING_NORMAL)) colour *= std::max(0.0f, dot(rc.shadingNormal, d)) / std::max(0.05f, c);
    const float t = k.t;
    if ((flags & FG_EMITTER_BALANCE) && t < kLargest && emitters) colour *= fgEmitterBalance(k, d, c, *emitters);
    return std::min(limit, std::max(t, kTiny));
}

// Gathers in two stages: k rays in every cell, then single rays sent mostly to bright cells and
// their neighbours until the estimate is steady or maxCount is reached. The grid keeps the mean
// colour and, when tracked, the harmonic mean distance of each cell, which fgGradients reads
// afterwards. A break returns early with stopped set; the grid is then half filled, but the next
// call rewrites every cell.
FgCellResult fgSampleCells(RayContext& rc, FgCellGrid& grid, int32_t k, float limit, const AdaptiveSampleStats& counts,
                           bool track, uint32_t childFlags, uint32_t flags, const FgEmitterTable* emitters)
{
    FgCellResult res;
    frameOf(rc.geometricNormal, res.U, res.V);
    res.W = (flags & FG_WORKING_NORMAL) ? rc.workingNormal : rc.geometricNormal;
    RanmarGenerator& g = rc.traceState->generator;
    const int32_t M = grid.rows, N = grid.columns;
    auto shoot = [&](int32_t a, int32_t b, FgCellLeaf& cell) {
        // Square-rooting the stratified number makes each row hold the same cosine-weighted share
        // of the hemisphere. Row 0 lies at the horizon and row M - 1 around the normal.
        const float u1 = g.next(), u2 = g.next();
        const float phi = (u2 + float(a)) * 2.0f * kPi / float(N);
        const float c = std::sqrt((u1 + float(b)) / float(M));
        Vec3f col{0, 0, 0};
        const float t = fgGatherRay(rc, res.U, res.V, res.W, phi, c, childFlags, 0.0f, flags, limit, col, emitters);
        cell.colour += col;
        if (track) {
            // Reciprocals are summed because the mean wanted is the harmonic one, in which near
            // surfaces dominate.
            cell.distance += 1.0f / t;
            res.dmin = std::min(res.dmin, t);
        }
        return col;
    };
    // Each gathered point may shade every light of the scene: the break is
    // looked at before every ray, not only between samples.
    const TraceState& ts = *rc.traceState;
    k = std::max(1, k);
    for (int32_t a = 0; a < N; ++a)
        for (int32_t b = 0; b < M; ++b) {
            FgCellLeaf& cell = grid.cells[size_t(a * M + b)];
            cell.colour = Vec3f{0, 0, 0};
            cell.count = k;
            cell.distance = 0.0f;
            for (int32_t i = 0; i < k; ++i) {
                if (ts.stopped()) {
                    res.stopped = true;
                    return res;
                }
                shoot(a, b, cell);
            }
            // value and square only steer the cell choice and the stopping test; the result is
            // formed from colour and count.
            cell.value = luminance(cell.colour) / float(k);
            cell.square = cell.value * cell.value;
        }
    grid.resum();
    // i starts at the number of cells whatever k is, so the first stage counts as one sample per
    // cell. A maxCount no larger than that skips the second stage.
    for (int32_t i = M * N; i < counts.maxCount; ++i) {
        const float S = grid.rootValue(), S2 = grid.rootSquare();
        const float fi = float(i);
        // The right side is the variance of the mean. With i = 4, a sum of 4 and squares of 5 it
        // is (1.25 - 1) / 4 = 0.0625, so a threshold of 0.1 ends the loop once minCount is
        // reached.
        if (i >= counts.minCount && counts.threshold > (S2 / fi - (S / fi) * (S / fi)) / fi) break;
        if (ts.stopped()) {
            res.stopped = true;
            return res;
        }
        int32_t idx;
        if (S > 0.0f || i < counts.minCount) {
            idx = grid.descend(g.next() * S);
            int32_t a = idx / M, b = idx % M;
            const float ra = g.next();
            // The pick moves one column on, one back or stays, each in a third of the cases.
            // Azimuth wraps round, and this spread lets dark cells beside bright ones receive rays
            // too.
            if (ra < 1.0f / 3.0f) a = (a + 1) % N;
            else if (ra < 2.0f / 3.0f) a = (a + N - 1) % N;
            const float rb = g.next();
            if (rb < 1.0f / 3.0f) {
                // Stepping past the row around the normal would cross the pole, where all columns
                // meet, so the ray stays in that row at a random azimuth. At the horizon the row
                // is simply held at 0.
                if (++b >= M) {
                    b = M - 1;
                    a = std::min(N - 1, int32_t(g.next() * float(N)));
                }
            } else if (rb < 2.0f / 3.0f) {
                b = std::max(0, b - 1);
            }
            idx = a * M + b;
        } else {
            idx = std::min(M * N - 1, int32_t(float(M * N) * g.next()));
        }
        FgCellLeaf& cell = grid.cells[size_t(idx)];
        const Vec3f col = shoot(idx / M, idx % M, cell);
        const float L = luminance(col);
        const float n = float(cell.count);
        // n is the count before this ray: after a first stage with k = 1 the next ray adds its
        // full luminance and the one after that half. The same increments go to the ancestors, so
        // the tree sums stay equal to the leaf sums.
        const float dv = L / n, ds = (L / n) * (L / n);
        cell.value += dv;
        cell.square += ds;
        cell.count += 1;
        grid.updateAncestors(idx, dv, ds);
    }
    Vec3f sum{0, 0, 0};
    double inverse = 0.0;
    // Each cell is averaged over its own rays before the cells are averaged. The cells cover equal
    // shares of the hemisphere, so the extra rays sent to bright cells reduce noise without
    // brightening the result.
    for (FgCellLeaf& cell : grid.cells) {
        cell.colour = cell.colour / float(cell.count);
        sum += cell.colour;
        if (track) {
            const float meanInverse = cell.distance / float(cell.count);
            inverse += meanInverse;
            cell.distance = meanInverse > 0.0f ? 1.0f / meanInverse : kLargest;
        }
    }
    const float cellsN = float(grid.cells.size());
    res.colour = sum / cellsN;
    // Harmonic mean over the cells: two cells at distances 1 and 3 give 2 / (1 + 1/3) = 1.5.
    if (track) res.harmonic = inverse > 0.0 ? float(double(cellsN) / inverse) : kLargest;
    return res;
}

// Estimates, for each colour channel, how the gathered light changes when the normal turns (rot)
// and when the point moves (trans). It needs a grid that fgSampleCells has filled with tracking
// on, together with the U and V of that call.
void fgGradients(const FgCellGrid& grid, const Vec3f& U, const Vec3f& V, Vec3f rot[3], Vec3f trans[3])
{
    for (int c = 0; c < 3; ++c) rot[c] = trans[c] = Vec3f{0, 0, 0};
    const int32_t M = grid.rows, N = grid.columns;
    // A grid of one row has no lower neighbours to compare, so both gradients stay zero.
    if (M < 2) return;
    auto cell = [&](int32_t a, int32_t b) -> const FgCellLeaf& { return grid.cells[size_t(a * M + b)]; };
    auto unitAt = [&](float angle) { return std::cos(angle) * U + std::sin(angle) * V; };
    for (int32_t a = 0; a < N; ++a) {
        // Column a spans the azimuths 2 pi a / N to 2 pi (a + 1) / N: its
        // radial and rotation terms point along its centre, the side term
        // across its boundary with column a - 1.
        const float az = 2.0f * kPi * (float(a) + 0.5f) / float(N);
        const Vec3f ua = unitAt(az);
        const Vec3f wa = unitAt(az + 0.5f * kPi);
        // Column 0 is compared with the last column, which closes the circle.
        const int32_t ap = (a + N - 1) % N;
        const Vec3f wpa = unitAt(2.0f * kPi * float(a) / float(N) + 0.5f * kPi);
        for (int ch = 0; ch < 3; ++ch) {
            float rotSum = 0.0f, radial = 0.0f, side = 0.0f;
            for (int32_t b = 0; b < M; ++b) {
                // vb and sb are the cosine and sine at the cell's lower edge, and sb1 is the sine
                // at its upper edge. For M = 4 and b = 1 they are 0.5, 0.866 and 0.707.
                const float vb = std::sqrt(float(b) / float(M));
                const float sb = std::sqrt(std::max(0.0f, 1.0f - vb * vb));
                const float sb1 = std::sqrt(std::max(0.0f, 1.0f - float(b + 1) / float(M)));
                const float L = cell(a, b).colour[ch];
                // Every row has a side; the horizon row has no lower
                // neighbour and no finite tangent.
                const float rs = std::min(cell(a, b).distance, cell(ap, b).distance);
                // sb1 is smaller than sb, so this sum carries a negative sign, which the
                // subtraction from trans below turns round. The nearer of the two cells sets the
                // distance, as it is the edge that shifts most when the point moves.
                if (rs > 0.0f) side += (sb1 - sb) / rs * (L - cell(ap, b).colour[ch]);
                if (b == 0) continue;
                rotSum += -L * sb / vb;
                const float rr = std::min(cell(a, b).distance, cell(a, b - 1).distance);
                if (rr > 0.0f) radial += sb * vb * vb / rr * (L - cell(a, b - 1).colour[ch]);
            }
            rot[ch] += wa * (rotSum / float(M * N));
            trans[ch] -= ua * (2.0f / float(N) * radial) + wpa * (side / kPi);
        }
    }
}

// ---------------------------------------------------------------- gatherers

void FgGridSampler::gather(RayContext& rc, Vec3f& out, uint32_t flags)
{
    out = Vec3f{0, 0, 0};
    // The mark asks for a pass that only the gradient cache serves, so the plain gatherers answer
    // black.
    if (rc.flags & RC_INDIRECT_ONLY) return;
    AdaptiveSampleStats counts;
    fgCounts(counts, sampling, rc, false);
    const int32_t A = mesh ? mesh->perCell() : 1;
    const int32_t top = mesh ? mesh->topLevel() : 0;
    // Picks the level whose cell count covers the minimum: with minCount 12 and one ray per cell,
    // sqrt(4) = 2 gives 2 x 6 = 12 cells. A small ray weight can thus lead to a smaller grid if it
    // lowers the count.
    const int32_t level = std::min(top, int32_t(std::ceil(std::sqrt(double(counts.minCount) / A / 3.0))));
    const uint32_t childFlags = (rc.flags & ~kGatherCleared) | 8u | 0x200u | 0x400000u;
    FgCellGrid local;
    FgCellGrid* grid = mesh ? mesh->grid(rc.traceState->threadIndex, level) : nullptr;
    if (!grid) {
        local.build(level == 0 ? 1 : level, level == 0 ? 1 : 3 * level);
        grid = &local;
    }
    // Distances are not tracked, since no record or gradient is made from this gather.
    out = fgSampleCells(rc, *grid, 1, kLargest, counts, false, childFlags, flags, emitters).colour;
}

void FgQstat::gather(RayContext& rc, Vec3f& out, uint32_t flags)
{
    out = Vec3f{0, 0, 0};
    if (rc.flags & RC_INDIRECT_ONLY) return;
    const bool boost = !(flags & FG_NO_BOOST);
    AdaptiveSampleStats st;
    fgCounts(st, sampling, rc, boost);
    st.stratified = boost;
    st.drawOffsets();
    // The frame about the working normal, its azimuth fixed by the ray.
    const Vec3f W = rc.workingNormal;
    // The incoming direction, laid flat into the tangent plane, fixes the azimuth. When the ray
    // runs along the normal nothing is left to normalize, and the frame's own axes are used
    // instead.
    Vec3f U = rc.direction - dot(rc.direction, W) * W;
    if (lengthSquared(U) < 1e-12f) {
        Vec3f V0;
        frameOf(W, U, V0);
    } else {
        U = normalize(U);
    }
    const Vec3f V = cross(W, U);
    uint32_t childFlags = (rc.flags & ~(kGatherCleared | 0x200u)) | 8u;
    if (flags & FG_LIGHTS_SAMPLED) childFlags |= 0x400200u;
    do {
        // The square root makes the directions cosine-weighted: an offset of 0.25 gives c = 0.5,
        // 60 degrees from the normal.
        const float c = std::sqrt(st.offset[0]);
        const float phi = 2.0f * kPi * st.offset[1];
        const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
        const Vec3f d = s * (std::cos(phi) * U + std::sin(phi) * V) + c * W;
        Vec3f col{0, 0, 0};
        // The working normal can lean away from the geometric one, so some directions point into
        // the surface. They are not traced but still counted as black samples; leaving them out
        // would raise the mean.
        if (dot(d, rc.geometricNormal) > 0.0f) {
            RayContextD child;
            RayContext& k = child.rc;
            fgStartChild(k, rc, rc.point, d);
            k.flags = childFlags;
            k.weight = st.jitterScale;
            k.carriedValue = c / kPi;
            k.traceColor(col);
            if ((flags & FG_EMITTER_BALANCE) && k.t < kLargest && emitters) col *= fgEmitterBalance(k, d, c, *emitters);
        }
        const float v[3] = {col.x, col.y, col.z};
        st.addSample(v);
    } while (st.needsMore() && !rc.traceState->stopped());
    float m[3];
    st.mean(m);
    out = Vec3f{m[0], m[1], m[2]};
}

// Samples the emitters of the table instead of the hemisphere: pick an entry by weight, place a
// point on it, test that the point is visible, and weight its colour by geometry over density.
// Picks that fail a test still count as black samples.
void FgForward::gather(RayContext& rc, Vec3f& out, uint32_t flags)
{
    out = Vec3f{0, 0, 0};
    if ((rc.flags & RC_INDIRECT_ONLY) || !table || table->count() == 0) return;
    const uint32_t n = table->count();
    double total = 0.0;
    for (uint32_t i = 0; i < n; ++i) total += std::max(0.0f, table->weight(i));
    // Also guards the divisions by total below, for a table whose weights are all zero or
    // negative.
    if (!(total > 0.0)) return;
    AdaptiveSampleStats st;
    fgCounts(st, sampling, rc, false);
    // Stratified numbers, as the hemisphere rays it is mixed with take: the
    // picks spread over the entries in proportion to their weights, and
    // within an entry over its sampling distribution, instead of clumping.
    st.stratified = true;
    st.drawOffsets();
    RanmarGenerator& g = rc.traceState->generator;
    const Vec3f x = rc.point;
    const float eps = rayEpsilon(x);
    do {
        Vec3f col{0, 0, 0};
        // With weights 1 and 3, an offset of 0.5 gives u = 2. That falls in entry 1, whose share
        // runs from 1 to 4, so the number reused inside the entry is (2 - 1) / 3 = 0.33.
        const double u = double(st.offset[1]) * total;
        double run = 0.0, before = 0.0;
        // The last entry is the default for a u that rounding leaves above the final running sum.
        uint32_t pick = n - 1;
        for (uint32_t i = 0; i < n; ++i) {
            before = run;
            run += std::max(0.0f, table->weight(i));
            if (u <= run) {
                pick = i;
                break;
            }
        }
        // The pick's number again, spread over the entry's own share.
        const double share = run - before;
        // The number is held just below 1, and an entry with no share gets the middle.
        const float numbers[2] = {share > 0.0 ? float(std::min(0.99999994, std::max(0.0, (u - before) / share))) : 0.5f,
                                  st.offset[0]};
        Vec3f P, nP;
        const float density = table->place(pick, numbers, g, P, nP);
        // Density per area of the chosen point: the density within the entry times the chance of
        // picking the entry.
        const float p = density * float(std::max(0.0f, table->weight(pick)) / total);
        Vec3f d = P - x;
        const float r = length(d);
        if (p > 0.0f && r > 0.0f) {
            d = d / r;
            const float cq = std::max(0.0f, dot(rc.geometricNormal, d));
            const float ce = std::max(0.0f, -dot(nP, d));
            if (cq * ce > 0.0f && !rc.traceState->refusesDeeperTrace()) {
                RayContextD shadow;
                RayContext& k = shadow.rc;
                fgStartChild(k, rc, x, d);
                k.flags = (rc.flags & ~kGatherCleared) | 8u | 0x200u;
                k.weight = 0.0f;
                const float reach = k.traceDistance(r + eps);
                // Anything nearer than the point by more than eps blocks it; the tolerance lets
                // the emitter itself be found at r.
                if (reach > r - eps) {
                    // The density per area converted to one per solid angle, the same measure that
                    // gather rays carry as c / pi.
                    k.carriedValue = r * r * p / ce;
                    k.traceColor(col);
                    const float gterm = cq * ce / (r * r * kPi);
                    // With balancing, the sample's weight p / (p + gterm) times gterm / p leaves
                    // gterm / (p + gterm), in which p no longer divides alone. This matches the
                    // share fgEmitterBalance leaves over.
                    const float f = (flags & FG_EMITTER_BALANCE) ? (p + gterm > 0.0f ? gterm / (p + gterm) : 0.0f)
                                                                 : gterm / p;
                    col *= f;
                }
            }
        }
        const float v[3] = {col.x, col.y, col.z};
        st.addSample(v);
    } while (st.needsMore() && !rc.traceState->stopped());
    float m[3];
    st.mean(m);
    out = Vec3f{m[0], m[1], m[2]};
}

void FgForwardMix::gather(RayContext& rc, Vec3f& out, uint32_t flags)
{
    Vec3f a, b;
    // Both passes must carry the balance flag. Light from an emitter in the table is then split
    // between them with shares that add up to one, so the plain sum does not count it twice. The
    // inner gatherer needs the same emitter table for this to hold.
    FgForward::gather(rc, a, flags | FG_EMITTER_BALANCE);
    inner->gather(rc, b, flags | FG_EMITTER_BALANCE);
    out = a + b;
}

// ---------------------------------------------------------------- the cache gatherer

namespace {

// The trace state's depth and the two counters after it, back on every exit.
class DepthScope {
public:
    explicit DepthScope(TraceState& s) : s_(s), depth_(s.depth), a_(s.instanceDepth), b_(s.gatherDepth)
    {
        // The gather starts at a fixed depth, so a record that other rays will reuse does not
        // depend on how deep the ray was that caused it.
        s.depth = 1;
        s.instanceDepth = 0;
        s.gatherDepth = 0;
    }
    ~DepthScope()
    {
        s_.depth = depth_;
        s_.instanceDepth = a_;
        s_.gatherDepth = b_;
    }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    TraceState& s_;
    int16_t depth_, a_, b_;
};

}  // namespace

// Puts a gathered record into the trees and returns false only when no record can be allocated.
// output is written only when offline blur is on, so callers must set it to the gathered value
// beforehand.
bool fgStoreRecord(IllumTree& tree, const illumdata& made, const ioctree_search_base& query, int thread, Vec3f& output)
{
    const FinalGatherSettings& st = *tree.settings;
    illumdata* r = tree.allocateRecord();
    if (!r) return false;
    *r = made;
    r->next = nullptr;
    r->blendWeight = 1.0f;
    IllumTree* second = tree.second();
    // In an animation the record is blended with the earlier frames' trees:
    // the current frame's tree A keeps it as gathered, tree B as blended.
    if (auto* window = static_cast<GiFrameWindow*>(tree.frameWindow)) {
        if (window->current.a) window->current.a->insertCopy(*r);
        window->blendRecord(query, thread, *r);
        if (window->current.b) window->current.b->insertCopy(*r);
    }
    if (st.irradianceBlurOffline > 1.0f) {
        float W = 0.0f;
        ioctree_search<ioctree_gradint_gradient> s(second ? second : &tree);
        // The record takes its neighbours from the second tree and gives
        // them its own value in this one: both under one hold of the writer
        // side, or two workers' records could each find the other in one
        // tree and miss it in the other, and a pair would blend once or
        // twice instead of once both ways.
        tree.writeLock();
        // The search comes before insertCopy so that the record does not find itself. The copy
        // goes in before the blend below, so later records meet the unblended value.
        if (second) {
            s.setQuery(query.point, query.normal, query.working);
            s.tolerance = st.irradianceBlurOffline;
            s.scale = r->R;
            s.pairwise = true;
            // Readers of other workers use the second tree meanwhile: read
            // it under this thread's slot.
            s.search(thread);
            W = s.W;
            second->insertCopy(*r);
        }
        r->blendWeight = W + r->Rpow;
        if (W > 0.0f) {
            // f x own + (1 - f) x (sum / W) with f = Rpow / (W + Rpow), written
            // without dividing by W, so a small W cannot blow the terms up.
            const float k = 1.0f / (W + r->Rpow);
            // With Rpow 1, an own value of 4, W = 3 and a neighbour sum of 6, the result is (4 +
            // 6) / 4 = 2.5. Gradients are blended with the same weights, so they keep fitting the
            // value.
            r->irradiance = (r->Rpow * r->irradiance + s.sum) * k;
            for (int c = 0; c < 3; ++c) {
                r->rot[c] = (r->Rpow * r->rot[c] + s.rot[c]) * k;
                r->trans[c] = (r->Rpow * r->trans[c] + s.trans[c]) * k;
            }
        }
        ioctree_update_search u(&tree);
        u.setQuery(query.point, query.normal, query.working);
        u.tolerance = st.irradianceBlurOffline;
        u.radius = r->R;
        u.radiusPow = r->Rpow;
        // The neighbours take the record's own gathered values, not the
        // blend: each record then ends as the weighted mean of the gathered
        // values around it, whatever order the records came in.
        u.sum = made.irradiance;
        for (int c = 0; c < 3; ++c) u.rot[c] = made.rot[c], u.trans[c] = made.trans[c];
        // The neighbours are updated before the insertion below; the other way round the record
        // would be blended with itself.
        u.blendFromRoot();
        // Once inserted, the record is blended by other workers' new records:
        // its value is taken while the lock still keeps them out.
        output = r->irradiance;
        tree.insert(r);
        tree.writeUnlock();
    } else {
        if (second) second->insertCopy(*r);
        tree.writeLock();
        tree.insert(r);
        tree.writeUnlock();
    }
    return true;
}

// Stores what a staged pass collected, in the order endStaging hands it over, and returns how many
// records went in. The order matters, because offline blur and frame blending make each record
// depend on those already stored.
size_t fgCommitStaged(IllumTree& tree, bool* ok)
{
    std::vector<IllumStaged> staged;
    const bool ended = tree.endStaging(staged);
    if (ok) *ok = ended;
    size_t stored = 0;
    for (const IllumStaged& e : staged) {
        if (!e.isRecord) {
            tree.addContrast(e.contrast);
            continue;
        }
        // This query is not searched here; it only carries the point and normals to fgStoreRecord.
        ioctree_search<ioctree_fast> query(&tree);
        query.setQuery(e.point, e.normal, e.working);
        Vec3f output = e.record.irradiance;
        if (fgStoreRecord(tree, e.record, query, -1, output)) ++stored;
    }
    return stored;
}

// Answers from the cache in one of three ways. Indirect-only rays check the contrast between
// records and compute where it is too high; rays allowed to compute interpolate first and gather
// only on a miss; all others just read. Black is returned when there is no tree or a read finds
// nothing.
void FgIrradianceGradients::gather(RayContext& rc, Vec3f& out, uint32_t flags)
{
    out = Vec3f{0, 0, 0};
    if (!tree || !tree->root()) return;
    const FinalGatherSettings& st = *tree->settings;
    const int thread = rc.traceState->threadIndex;
    if (rc.flags & RC_INDIRECT_ONLY) {
        ioctree_search<ioctree_best2> s(tree);
        s.setQuery(rc);
        s.tolerance = 1.0f;
        s.search(thread);
        if (s.C > 0.0f && s.W > 0.0f) {
            const Vec3f span = s.hi - s.lo;
            // The spread of the records found, divided by the squared weight: a spread of 0.2 at W
            // = 2 gives 0.05. Well-covered points therefore count as smooth, and only a contrast
            // above the threshold leads to a new record.
            const float D = std::max({span.x, span.y, span.z}) / s.W / s.W;
            out = s.best;
            tree->addContrast(D, thread);
            if (D <= tree->threshold) return;
        }
        out = computeRecord(rc, flags, thread);
        return;
    }
    const bool mayCompute = (rc.flags & 0x20) ? (st.gradientsFlags & kIllumComputeRefine) != 0
                                              : (st.gradientsFlags & kIllumComputeOrdinary) != 0;
    const bool gradients = (st.gradientsFlags & kIllumGradients) != 0;
    if (mayCompute) {
        bool ok;
        Vec3f sum;
        float W;
        if (gradients) {
            ioctree_search<ioctree_gradint> s(tree);
            s.tolerance = st.irradianceBlurOnline;
            ok = tree->lookup(rc, s, thread);
            sum = s.sum, W = s.W;
        } else {
            ioctree_search<ioctree_fast> s(tree);
            s.tolerance = st.irradianceBlurOnline;
            ok = tree->lookup(rc, s, thread);
            sum = s.sum, W = s.W;
        }
        // The weight test also guards the division; a lookup without usable records falls through
        // to a new gather.
        if (ok && W > 0.0f) {
            out = sum / W;
            return;
        }
        out = computeRecord(rc, flags, thread);
        return;
    }
    if (gradients) {
        ioctree_search<ioctree_gradint> s(tree);
        s.tolerance = st.irradianceBlurOnline;
        s.setQuery(rc);
        if (st.gradientsFlags & kIllumComputeOrdinary) {
            tree->lookup(rc, s, -1);
            if (s.W > 0.0f) {
                out = s.sum / s.W;
                return;
            }
            // The failed lookup must leave nothing behind in the sums before the fallback search
            // adds to them.
            s.reset();
            tree->fallbackSearch(s, thread);
        } else {
            tree->fallbackSearch(s, -1);
        }
        if (s.W > 0.0f) out = s.sum / s.W;
        return;
    }
    ioctree_search<ioctree_fast> s(tree);
    s.tolerance = st.irradianceBlurOnline;
    tree->lookup(rc, s, -1);
    if (s.W > 0.0f) out = s.sum / s.W;
}

// Gathers at one point and, if the result is fit for reuse, stores it as a record with gradients
// and a radius. Each early return still hands back the light gathered so far, so a point without a
// record is shaded all the same; it only skips the reload and the sample colour at the end.
Vec3f FgIrradianceGradients::computeRecord(RayContext& rc, uint32_t flags, int thread)
{
    const FinalGatherSettings& st = *tree->settings;
    TraceState& ts = *rc.traceState;
    Vec3f output{0, 0, 0};
    {
        DepthScope scope(ts);
        const uint32_t childFlags = (rc.flags & ~kGatherCleared) | 8u | 0x200u | 0x400000u;
        AdaptiveSampleStats counts;
        fgCounts(counts, sampling, rc, false);
        const int32_t top = mesh ? mesh->topLevel() : 0;
        FgCellGrid local;
        FgCellGrid* grid = mesh ? mesh->grid(thread, top) : nullptr;
        if (!grid) {
            const int32_t L = int32_t(std::ceil(std::sqrt(double(std::max(1, sampling.minimum)) /
                                                          std::max(1, perCell) / 3.0)));
            local.build(L == 0 ? 1 : L, L == 0 ? 1 : 3 * L);
            grid = &local;
        }
        const int32_t k = mesh ? mesh->perCell() : std::max(1, perCell);
        // The background hit distance as "fg scale" left it.
        const float reach = tree ? tree->limits.backgroundHit : limit;
        FgCellResult res = fgSampleCells(rc, *grid, k, reach, counts, true, childFlags, flags, emitters);
        // A gather the break cut short makes no record.
        if (res.stopped) return output;
        output = res.colour;
        float R0 = res.harmonic;

        // A probe ring just above the point finds crevices the hemisphere
        // rays passed over; there a record would leak light across.
        const Vec3f& P = rc.point;
        const float eps = rayEpsilon(P);
        // The probe length follows the nearest hit but is capped: dmin = 3 eps gives 5 eps, and an
        // open hemisphere gives 10 eps.
        const float H = std::min(2.0f * eps + res.dmin, 10.0f * eps);
        const int32_t probes = std::min(6, sampling.minimum);
        for (int32_t q = 0; q < probes; ++q) {
            const float angle = 2.0f * kPi * float(q) / float(probes);
            const Vec3f side = eps * (std::sin(angle) * res.U + std::cos(angle) * res.V);
            // Each probe starts eps to the side and leans back over the point. With W at right
            // angles to the ring it rises at 45 degrees and crosses the axis at height eps.
            Vec3f dir = normalize(eps * res.W - side);
            RayContextD probe;
            RayContext& k2 = probe.rc;
            k2.initBare(rc.traceState);
            k2.flags = (childFlags & ~uint32_t(RC_CONTINUATION)) & ~uint32_t(RC_DIFFERENTIALS);
            k2.leaf = rc.leaf;
            k2.weight = 0.0f;
            float dist;
            if (rc.flags & RC_BACKSIDE) {
                // On the back side the probe runs the other way, from its far end down to the
                // ring, and the distance is turned round to match. One that ends within eps of the
                // ring has met no obstacle and counts as clear.
                k2.origin = P + side + H * dir;
                k2.direction = -dir;
                k2.setEpsilon(0, 0);
                dist = H - k2.traceDistance(H);
                if (dist < eps) dist = kLargest;
            } else {
                // Hit points round to either side of the face's plane: a
                // probe starting just below it must not find its own face.
                k2.origin = P + side;
                k2.direction = dir;
                k2.setEpsilon(2, 0);
                dist = k2.traceDistance(H);
            }
            // Something close by makes this gather valid for this point only, so its colour is
            // used but not cached.
            if (dist < H) return output;
        }

        Vec3f rot[3], trans[3];
        fgGradients(*grid, res.U, res.V, rot, trans);
        float G = 0.0f;
        for (int c = 0; c < 3; ++c) G = std::max(G, length(trans[c]));
        const IllumLimits& lim = tree->limits;
        if (R0 < lim.minRadius) {
            // Raising the radius to the minimum would let the record extrapolate too far, so the
            // gradient shrinks in proportion: R0 = 0.5 with a minimum of 2 scales it by 0.25.
            const float f = lim.minRadius > 0.0f ? R0 / lim.minRadius : 0.0f;
            for (int c = 0; c < 3; ++c) trans[c] *= f;
            R0 = lim.minRadius;
        }
        // A strong gradient shortens the reach, so records lie denser where light changes quickly:
        // R0 = 4, G = 1 and a factor of 1 give 2. The spatial density is applied after the clamp
        // and can move R outside the limits.
        const float R =
            std::min(lim.maxRadius, std::max(lim.minRadius, R0 / (1.0f + st.irrBrightdens * G))) * st.irrSpatialDens;
        // A zero, infinite or NaN radius would spoil every weighted sum the record enters.
        if (!(R > 0.0f) || !std::isfinite(R)) return output;
        illumdata made{};
        made.position = P;
        made.normal = rc.shadingNormal;
        made.irradiance = output;
        for (int c = 0; c < 3; ++c) made.rot[c] = rot[c], made.trans[c] = trans[c];
        made.R = R;
        made.Rpow = std::pow(R, st.irradianceBlurGamma);
        made.blendWeight = 1.0f;
        // A staged pass keeps the tree as it is; the record is stored at
        // the pass's end in the order of the samples.
        if (tree->staging() && tree->stageRecord(thread, made, rc.point, rc.shadingNormal, rc.workingNormal))
            return output;
        ioctree_search<ioctree_fast> query(tree);
        query.setQuery(rc);
        if (!fgStoreRecord(*tree, made, query, thread, output)) return output;
    }
    // Reading back after the store returns the interpolated value, which agrees with what
    // neighbouring rays will get from the cache. The depth counters have been restored by now.
    if (st.gradReload && !(rc.flags & RC_INDIRECT_ONLY)) {
        ioctree_search<ioctree_gradint> s(tree);
        s.setQuery(rc);
        s.tolerance = st.irradianceBlurOnline;
        s.search(thread);
        if (s.W > 0.0f) output = s.sum / s.W;
    }
    if (st.showFinalGatherSamples) output = Vec3f{st.finalGatherSampleColor[0], st.finalGatherSampleColor[1], st.finalGatherSampleColor[2]};
    return output;
}

// ---------------------------------------------------------------- choice

namespace {

// Builds the object in pool memory and returns null without a pool or when the pool has no room.
// Nothing here deletes it, so it must not outlive the pool.
template <class T, class... A>
T* poolMake(MultiAllocator<char>* pool, A&&... args)
{
    void* m = pool ? pool->allocate(sizeof(T), alignof(T) > 8 ? unsigned(alignof(T)) : 8u) : nullptr;
    return m ? new (m) T(static_cast<A&&>(args)...) : nullptr;
}

}  // namespace

// Chooses by the two maxima: emitter sampling alone when only forward is set, the family's
// gatherer alone when forward is zero, and the mix when both are set. A failed allocation gives
// null, also for the mix, so callers must check.
FinalGatherer* makeFinalGatherer(FgBuildContext& ctx, FgFamily family)
{
    FinalGatherer* base = nullptr;
    const FgSettingsBlock& b = ctx.block;
    if (b.forward.maximum != 0 && b.hemisphere.maximum == 0)
        return poolMake<FgForward>(ctx.pool, b.forward, ctx.emitters);
    switch (family) {
        case FgFamily::grid: {
            FgGridSampler* s = poolMake<FgGridSampler>(ctx.pool, b.hemisphere, ctx.mesh);
            // The hemisphere gatherer gets the emitter table even when used alone; the mix relies
            // on it to balance the two passes.
            if (s) s->emitters = ctx.emitters;
            base = s;
            break;
        }
        case FgFamily::statistical: {
            FgQstat* q = poolMake<FgQstat>(ctx.pool, b.hemisphere);
            if (q) q->emitters = ctx.emitters;
            base = q;
            break;
        }
        case FgFamily::gradients: {
            FgIrradianceGradients* g = poolMake<FgIrradianceGradients>(ctx.pool, b, ctx.tree, ctx.mesh);
            if (g) g->emitters = ctx.emitters;
            base = g;
            break;
        }
    }
    if (!base || b.forward.maximum == 0) return base;
    return poolMake<FgForwardMix>(ctx.pool, b.forward, ctx.emitters, base);
}
