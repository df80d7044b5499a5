// The irradiance octree: records, insertion, the search policies, the
// widening lookup, the fallback and update searches, and the "IRGR" payload.
#include "gi/illumtree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/memorylimit.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "geometry/raycontext.h"

namespace {

// Bounds the recursion of readNode, so a damaged payload cannot exhaust the stack; the root is
// read at depth 0.
constexpr int kMaxReadDepth = 64;
// A saved record is 29 floats: position 3, irradiance 3, radius, blend weight, normal 3,
// translation gradients 9 and rotation gradients 9, which makes 116 bytes. It must change together
// with writeRecord and readRecord.
constexpr uint64_t kRecordBytes = 29 * 4;
// The fixed part of a saved node is four floats for centre and side, eight child flag bytes and
// the 32-bit record count, 28 bytes together.
constexpr uint64_t kNodeHeadBytes = 4 * 4 + 8 + 4;

// Expects unit vectors. The cosine is clamped at zero, so normals facing apart count as a right
// angle, and a cosine that rounding pushes past 1 gives 0 instead of the NaN that acos would
// return.
float angleBetween(const Vec3f& a, const Vec3f& b)
{
    const float c = std::max(0.0f, dot(a, b));
    return c >= 1.0f ? 0.0f : std::acos(c);
}

void logLine(PGTextStream* log, const char* text)
{
    if (log) log->print(text).endl(1);
}

}  // namespace

// ---------------------------------------------------------------- limits

bool IllumLimits::write(cext_stream& s) const
{
    return s.writeFloat(maxRadius) && s.writeFloat(minRadius) && s.writeFloat(backgroundHit) && s.writeFloat(corner);
}

// Reads in the order write used. The chain stops at the first failure, so the fields after it keep
// their earlier values.
bool IllumLimits::read(cext_stream& s)
{
    return s.readFloat(maxRadius) && s.readFloat(minRadius) && s.readFloat(backgroundHit) && s.readFloat(corner);
}

// ---------------------------------------------------------------- policies

void ioctree_search_base::setQuery(const RayContext& rc)
{
    setQuery(rc.point, rc.shadingNormal, rc.workingNormal);
}

// Carries the record's irradiance over to the query along its gradients: the rotation part follows
// the turn between the two normals, the translation part the offset d. The factor k damps the
// translation as the lookup widens; an offset equal to the record's radius halves it. The result
// is added with its weight and not normalised here: the running total of the weights is W, kept by
// visit.
void ioctree_gradint::accept(const ioctree_search_base& s, const illumdata& r, float w, const Vec3f& d)
{
    const Vec3f axis = cross(s.working, r.normal);
    const float k = r.R / (r.R + s.offset);
    const float v[3] = {r.irradiance.x + dot(axis, r.rot[0]) + dot(d, r.trans[0]) * k,
                        r.irradiance.y + dot(axis, r.rot[1]) + dot(d, r.trans[1]) * k,
                        r.irradiance.z + dot(axis, r.rot[2]) + dot(d, r.trans[2]) * k};
    sum += w * Vec3f{v[0], v[1], v[2]};
}

// Blends nothing: it keeps the irradiance of the heaviest record and the range per channel of
// those with a positive weight, so a record that only touches the edge of the reach cannot stretch
// the range.
void ioctree_best2::accept(const ioctree_search_base&, const illumdata& r, float w, const Vec3f&)
{
    if (!(w > 0.0f)) return;
    for (int c = 0; c < 3; ++c) {
        lo[c] = std::min(lo[c], r.irradiance[c]);
        hi[c] = std::max(hi[c], r.irradiance[c]);
    }
    if (w > bestWeight) {
        bestWeight = w;
        best = r.irradiance;
    }
}

// Decides whether a record reaches the query, leaving the effective distance in dist and the angle
// factor in a. Both are complete only when it returns true. The comparisons are negated so that a
// NaN rejects the record.
bool ioctree_search_base::test(const illumdata& r, float Rt, float maxA, float& dist, float& a, Vec3f& d) const
{
    d = point - r.position;
    dist = length(d);
    // The footprint's extent along d and the round offset are taken off the distance: a length of
    // 2 with no footprint and an offset of 0.5 gives 1.5. The result can be negative inside the
    // footprint, so callers clamp it. A zero distance skips this, since it would divide by zero.
    if (dist > 0.0f) dist = dist - (std::fabs(dot(footprint, d)) / dist + offset);
    if (!(Rt > dist)) return false;
    // Distance along the query normal counts extra, so a record on a parallel surface in front or
    // behind fades sooner than one in the same plane. The factor shrinks as the normals turn
    // apart.
    dist = dist + std::fabs(dot(d, normal)) * tree->settings->irrNormalDist * std::max(0.0f, dot(r.normal, normal));
    if (!(Rt > dist)) return false;
    const float angle = angleBetween(normal, r.normal);
    if (!(maxA > angle)) return false;
    // Falls linearly from 1 for equal normals to 0 at the largest angle.
    a = 1.0f - angle / maxA;
    return true;
}

namespace {

// The smallest radius among the records that reach the query with the full
// widened reach: the size of the detail there.
void smallestRadius(const ioctree_search_base& s, const ioctreenode* node, float& best)
{
    for (const illumdata* r = node->records; r; r = r->next) {
        float dist, a;
        Vec3f d;
        // The comparison with best comes first as it is cheap and spares the full test for records
        // that could not lower the result.
        if (r->R < best && s.test(*r, r->R * s.tolerance, s.maxAngle, dist, a, d)) best = r->R;
    }
    for (const ioctreenode* c : node->child) {
        if (!c) continue;
        // insert keeps a record below the root in a cell whose side is larger than its radius. The
        // record lies at most half a side from the centre and reaches less than one side further,
        // hence 1.5 sides, widened by the tolerance and the margin.
        const float reach = 1.5f * c->side * s.tolerance + s.margin;
        if (std::fabs(s.point.x - c->centre.x) <= reach && std::fabs(s.point.y - c->centre.y) <= reach &&
            std::fabs(s.point.z - c->centre.z) <= reach)
            smallestRadius(s, c, best);
    }
}

}  // namespace

// Sums over the records that reach the query. W collects the weights the policy blends with, while
// C measures confidence against the record's own radius. With radius 1, reach 2 and angle factor
// 1, a distance of 1.5 adds 0.25 to W (for an Rpow of 1) but nothing to C, so a record used only
// through widening cannot make a lookup succeed.
template <class Policy>
void ioctree_search<Policy>::visit(const ioctreenode* node)
{
    for (const illumdata* r = node->records; r; r = r->next) {
        const float Rt = reach(r->R);
        float dist, a;
        Vec3f d;
        if (!test(*r, Rt, maxAngle, dist, a, d)) continue;
        // A negative distance counts as zero, or the weight would grow beyond that of a direct
        // hit.
        const float dd = std::max(0.0f, dist);
        const float w = (1.0f - dd / Rt) * a * r->Rpow;
        Policy::accept(*this, *r, w, d);
        W += w;
        if (r->R > dd) C += (1.0f - dd / r->R) * a;
    }
    for (const ioctreenode* c : node->child) {
        if (!c) continue;
        // The same bound as in smallestRadius; inside this loop the name hides the member function
        // reach called above.
        const float reach = 1.5f * c->side * tolerance + margin;
        if (std::fabs(point.x - c->centre.x) <= reach && std::fabs(point.y - c->centre.y) <= reach &&
            std::fabs(point.z - c->centre.z) <= reach)
            visit(c);
    }
}

template <class Policy>
void ioctree_search<Policy>::search(int thread)
{
    maxAngle = tree->settings->irrAngleDens;
    // Leaves before the lock is taken, so there is nothing to unlock. The root is read again
    // below, under the lock.
    if (!tree->root()) return;
    tree->readLock(thread);
    const ioctreenode* root = tree->root();
    if (tree->afterSearchStart) tree->afterSearchStart(*tree);
    // A widened lookup first measures the detail at the query; a search
    // between records has its scale set by the caller.
    if (root && tolerance > 1.0f && !pairwise) {
        // If no record reaches the query, the scale stays at the largest float.
        float best = kIllumLargest;
        smallestRadius(*this, root, best);
        scale = best;
    }
    if (root) visit(root);
    tree->readUnlock(thread);
}

// The member templates are defined only in this source file, so a policy used from elsewhere needs
// its line here or the program does not link.
template class ioctree_search<ioctree_fast>;
template class ioctree_search<ioctree_gradint>;
template class ioctree_search<ioctree_gradint_gradient>;
template class ioctree_search<ioctree_updt_gradint_gradient>;
template class ioctree_search<ioctree_best2>;

// Mixes a new record into the stored ones around it. The stored records are rewritten in place and
// no lock is taken here, so the caller must keep other threads out.
void ioctree_update_search::blendFromRoot()
{
    // Each pair of records blends with the same weight both ways.
    scale = radius;
    pairwise = true;
    if (tree->root()) blendVisit(tree->root());
}

// Needs sum, rot and trans to hold the new record's values before the walk begins, as they are
// what gets mixed into each neighbour.
void ioctree_update_search::blendVisit(ioctreenode* node)
{
    const float maxA = tree->settings->irrAngleDens;
    for (illumdata* r = node->records; r; r = r->next) {
        const float Rt = reach(r->R);
        float dist, a;
        Vec3f d;
        if (!test(*r, Rt, maxA, dist, a, d)) continue;
        const float g = (1.0f - std::max(0.0f, dist) / Rt) * a * radiusPow;
        const float sumW = r->blendWeight + g;
        // A running weighted mean: a stored weight of 1 met by g = 0.25 gives f = 0.8, so the
        // record keeps 80 percent of its value and goes on with weight 1.25. The more a record has
        // taken in, the less a newcomer moves it. With no weight on either side it stays
        // unchanged, which also avoids dividing by zero.
        const float f = sumW > 0.0f ? r->blendWeight / sumW : 1.0f;
        r->irradiance = f * r->irradiance + (1.0f - f) * sum;
        for (int c = 0; c < 3; ++c) {
            r->rot[c] = f * r->rot[c] + (1.0f - f) * rot[c];
            r->trans[c] = f * r->trans[c] + (1.0f - f) * trans[c];
        }
        r->blendWeight = sumW;
        W += g;
    }
    // The bound on the children uses the query's own widened radius, where visit widens by the
    // size of the cell.
    const float Rt = tolerance * radius;
    for (ioctreenode* c : node->child) {
        if (!c) continue;
        const float reach = c->side + Rt;
        if (std::fabs(point.x - c->centre.x) <= reach && std::fabs(point.y - c->centre.y) <= reach &&
            std::fabs(point.z - c->centre.z) <= reach)
            blendVisit(c);
    }
}

// ---------------------------------------------------------------- the tree

IllumTree::IllumTree(const FinalGatherSettings* s) : settings(s) {}

// Copies the settings, limits and lock mode only. Nodes, records, the lock and the second tree
// stay behind; clone adds the cube and an empty root.
IllumTree::IllumTree(const IllumTree& o)
    : settings(o.settings), limits(o.limits), frameWindow(o.frameWindow), lockFree_(o.lockFree_)
{
}

IllumTree::~IllumTree() { exit(); }

void IllumTree::setCube(const Box3f& box)
{
    cube_ = box;
    cube_.makeCubic();
    // One axis is enough because the box has just been made cubic.
    rootHalf = 0.5f * (cube_.hi.x - cube_.lo.x);
}

// Prepares the tree for a render and keeps what an earlier one left: an existing tree is rebuilt
// only when its cube has changed, and a missing one is created empty. It returns 0 in all cases.
int IllumTree::init(const Box3f& sceneBox, int threads, PGTextStream* log)
{
    logLine(log, "DBG illum tree init");
    if (log) {
        char line[64];
        std::snprintf(line, sizeof line, "DBG no illum load t=%d", threads);
        logLine(log, line);
    }
    // Taken before setCube overwrites it; the comparison below is between the two cubic boxes.
    const Box3f old = cube_;
    setCube(sceneBox);
    if (threads < 1) threads = 1;
    // The lock-free rule (illumtree.h): only a render of one thread reads
    // without the lock.
    lockFree_ = settings && (settings->gradientsFlags & kIllumSingleThreaded) && threads == 1;
    if (second_) second_->lockFree_ = lockFree_;
    // A later render with more workers than the lock has slots gets a new
    // lock; so does the second tree, which the workers read as well.
    makeGate(threads);
    if (second_) second_->makeGate(threads);
    if (root_) {
        if (old.lo != cube_.lo || old.hi != cube_.hi) {
            logLine(log, "DBG illum rebuild");
            rebuild();
        }
    } else {
        logLine(log, "DBG illum reset");
        reset();
    }
    logLine(log, "DBG illum tree init exits");
    return 0;
}

// Starts from the settings on each call, so repeated calls do not compound. Mode 1 multiplies the
// scale factor by g and mode 2 by p. A scale that is not positive leaves the limits as the
// settings give them.
void IllumTree::scaleLimits(float g, float p)
{
    limits.backgroundHit = settings->gradientBackgroundHitDistance;
    limits.maxRadius = settings->gradientMaxDistance;
    limits.minRadius = settings->gradientMinDistance;
    limits.corner = settings->pmCornerDistance;
    float s = settings->scaleFactor;
    if (settings->scaleMode == 1) s *= g;
    else if (settings->scaleMode == 2) s *= p;
    if (!(s > 0.0f)) return;
    // Products past the largest float stay at it ("no limit").
    auto scaled = [s](float v) { return std::min(kIllumLargest, v * s); };
    // The largest float means no limit and must stay so: a scale of 0.5 would otherwise turn it
    // into a finite radius.
    if (limits.maxRadius != kIllumLargest) limits.maxRadius = scaled(limits.maxRadius);
    limits.backgroundHit = scaled(limits.backgroundHit);
    limits.minRadius = scaled(limits.minRadius);
    limits.corner = scaled(limits.corner);
}

// Nodes belong to the pool and are freed together by clearing it, never one by one. Returns null
// when the pool cannot supply one.
ioctreenode* IllumTree::newNode(const Vec3f& centre, float side)
{
    ioctreenode* n = nodes_.alloc();
    if (!n) return nullptr;
    n->centre = centre;
    n->side = side;
    for (auto& c : n->child) c = nullptr;
    n->records = nullptr;
    return n;
}

// Empties the tree and makes a new root over the current cube, so setCube must come first.
// Pointers to earlier nodes and records become invalid, and the root is null if the pool fails.
void IllumTree::reset()
{
    nodes_.clear();
    records_.clear();
    Vec3f c;
    cube_.center(c);
    root_ = newNode(c, 2.0f * rootHalf);
}

// Remakes the nodes for a changed cube but keeps the records, which live in their own pool and are
// walked there, not through the old nodes.
void IllumTree::rebuild()
{
    nodes_.clear();
    Vec3f c;
    cube_.center(c);
    root_ = newNode(c, 2.0f * rootHalf);
    MultiAllocatorIterator it;
    if (!records_.first(it)) return;
    for (void* p = it.current(); p; p = it.advance()) {
        illumdata* r = static_cast<illumdata*>(p);
        r->next = nullptr;
        // The record's share starts afresh, so earlier blends no longer weigh against later ones.
        r->blendWeight = 1.0f;
        insert(r);
    }
}

// Returns the tree to its state without a root. The destructor runs it too, so it may run twice on
// one tree. The limits and the cube are left alone.
void IllumTree::exit()
{
    nodes_.clear();
    records_.clear();
    if (gate_) gate_->release();
    gate_.reset();
    gateSlots_ = 0;
    second_.reset();
    root_ = nullptr;
    flags = 0;
    staged_.clear();
    staging_ = false;
}

illumdata* IllumTree::allocateRecord()
{
    // The pool has its own mutex, so making a record does not hold up threads that are searching
    // the tree. The record is invisible to them until insert links it.
    std::lock_guard<std::mutex> lock(allocate_);
    illumdata* r = records_.alloc();
    if (!r) return nullptr;
    *r = illumdata{};
    r->next = nullptr;
    r->blendWeight = 1.0f;
    r->Rpow = 1.0f;
    return r;
}

// Takes no lock; the caller holds the write lock or is alone with the tree. The size of the
// record's radius, not the number of records, decides how deep it goes.
void IllumTree::insert(illumdata* r)
{
    if (!root_) return;
    // Records this large stay at the root, whose list a search tests without any bound on
    // distance.
    if (!(rootHalf > r->R)) {
        r->next = root_->records;
        root_->records = r;
        return;
    }
    ioctreenode* node = root_;
    Vec3f lo = cube_.lo, hi = cube_.hi;
    float g = rootHalf;
    // Halves the cell until half its side no longer exceeds the radius. With rootHalf 8 and radius
    // 1.5 it passes through cells of side 8 and 4 and stops in one of side 2, because half of
    // that, 1, is not above 1.5. A position exactly on a dividing plane goes to the lower side.
    do {
        const Vec3f c = 0.5f * (lo + hi);
        int k = 0;
        if (r->position.x > c.x) k |= 1, lo.x = c.x;
        else hi.x = c.x;
        if (r->position.y > c.y) k |= 2, lo.y = c.y;
        else hi.y = c.y;
        if (r->position.z > c.z) k |= 4, lo.z = c.z;
        else hi.z = c.z;
        if (!node->child[k]) {
            // The bounds have already been narrowed to the child, so their middle is the child's
            // centre and g is its full side.
            ioctreenode* n = newNode(0.5f * (lo + hi), g);
            if (!n) return;
            node->child[k] = n;
        }
        node = node->child[k];
        g *= 0.5f;
    } while (g > r->R);
    r->next = node->records;
    node->records = r;
}

// The record is allocated and filled before the write lock is taken, which keeps the time that
// readers wait short. Its copied next pointer belongs to another list and has to be dropped.
bool IllumTree::insertCopy(const illumdata& record)
{
    illumdata* r = allocateRecord();
    if (!r) return false;
    *r = record;
    r->next = nullptr;
    writeLock();
    insert(r);
    writeUnlock();
    return true;
}

void IllumTree::makeGate(int threads)
{
    // A lock with enough slots is kept. Replacing one destroys it, so no thread may be inside the
    // tree when this runs.
    if (singleThreaded() || (gate_ && gateSlots_ >= threads)) return;
    gate_.reset(new ReadWriteGate);
    if (!gate_->init(threads, true)) {
        gate_.reset();
        gateSlots_ = 0;
    } else {
        gateSlots_ = threads;
    }
}

// Gives an empty tree over the same cube with the same limits, not a copy of the records.
std::unique_ptr<IllumTree> IllumTree::clone() const
{
    std::unique_ptr<IllumTree> t(new IllumTree(*this));
    t->cube_ = cube_;
    t->rootHalf = rootHalf;
    t->reset();
    // Workers read the clone while others insert into it: it gets a lock
    // with as many reader slots as this tree has.
    if (gateSlots_ > 0) t->makeGate(gateSlots_);
    return t;
}

// Makes a fresh, empty second tree on each call and drops the one that was there.
void IllumTree::ensureSecondTree() { second_ = clone(); }

// A negative thread number means no locking. readUnlock has to be given the same number, or the
// pair does not match.
void IllumTree::readLock(int thread)
{
    if (thread >= 0 && !singleThreaded() && gate_) gate_->readLock(thread);
}

void IllumTree::readUnlock(int thread)
{
    if (thread >= 0 && !singleThreaded() && gate_) gate_->readUnlock();
}

// Without a lock for readers, writers still exclude each other through a plain mutex.
void IllumTree::writeLock()
{
    if (!singleThreaded() && gate_) gate_->writeLock();
    else writer_.lock();
}

void IllumTree::writeUnlock()
{
    if (!singleThreaded() && gate_) gate_->writeUnlock();
    else writer_.unlock();
}

// Tries the plain search first and widens by the pixel footprint only when too little confidence
// was found, the context flags allow it and differentials exist. A miss sets C to zero and returns
// false.
bool IllumTree::lookup(ioctree_search_base& s, int thread, uint32_t contextFlags, const RayDifferentials* d)
{
    const FinalGatherSettings& st = *settings;
    s.search(thread);
    if (s.C > st.irrMinWeight) return true;
    if (!(contextFlags & 0x8000) || !d) {
        s.C = 0.0f;
        return false;
    }
    // The radius limit as "fg scale" left it, as the records are made with.
    const float L = std::min(st.boxPixelsScale * s.sizeLimit, limits.maxRadius);
    float ex = std::min(L, length(d->dPdx));
    float ey = std::min(L, length(d->dPdy));
    if (ex > ey) {
        ex = std::min(ex, st.maxAniso * ey);
        // A footprint without width does not widen anything.
        if (!(ex > 0.0f)) {
            s.C = 0.0f;
            return false;
        }
        // Splits the footprint into a round part and a stretch. For axes of length 4 and 1, with
        // neither limit in force, the stretch is three quarters of the long axis, length 3, and
        // the offset is 1: together they reach 4 along the long axis and 1 across it.
        s.footprint = d->dPdx * ((ex - ey) / ex);
        s.offset = ey;
        s.margin = ex;
    } else if (ey > ex) {
        ey = std::min(ey, st.maxAniso * ex);
        if (!(ey > 0.0f)) {
            s.C = 0.0f;
            return false;
        }
        s.footprint = d->dPdy * ((ey - ex) / ey);
        s.offset = ex;
        s.margin = ey;
    } else {
        // Equal axes make a circle, which the offset alone describes.
        s.offset = ex;
        s.margin = ey;
    }
    s.offset *= st.pixelMultiplier;
    s.margin *= st.pixelMultiplier;
    // The first pass uses the footprint as it is and later ones multiply offset and margin: with
    // two multiplies of 2 the widths are 1, 2 and 4 times. Without flag 0x20 there is one pass
    // only. The reset keeps records of a narrower pass from being counted again.
    for (int pass = 0; pass <= st.aaMultiplies; ++pass) {
        s.reset();
        s.search(thread);
        if (s.C > st.irrMinWeight) return true;
        if (!(contextFlags & 0x20)) break;
        s.offset *= st.aaMultiplier;
        s.margin *= st.aaMultiplier;
    }
    s.C = 0.0f;
    return false;
}

bool IllumTree::lookup(RayContext& rc, ioctree_search_base& s, int thread)
{
    s.setQuery(rc);
    // Passing null for missing differentials ends the lookup after the unwidened search.
    return lookup(s, thread, rc.flags, (rc.flags & RC_DIFFERENTIALS) ? rc.differentials() : nullptr);
}

namespace {

// best is a squared distance, used only to compare records; effective is a plain distance with the
// same extra term along the normal that the record test adds.
struct Nearest {
    float best = kIllumLargest;
    float effective = kIllumLargest;
    float radius = 0.0f;
    float angle = 0.0f;
    bool found = false;
};

// Finds the record nearest in plain distance. The node's own records come before its children, so
// a hit shrinks the bound used to skip cells; until the first hit that bound is the largest float.
void nearestVisit(const ioctreenode* node, const Vec3f& x, const Vec3f& n, float nd, Nearest& out)
{
    for (const illumdata* r = node->records; r; r = r->next) {
        const Vec3f d = x - r->position;
        const float d2 = lengthSquared(d);
        if (d2 < out.best) {
            out.best = d2;
            out.effective = std::fabs(dot(d, n)) * nd * std::max(0.0f, dot(r->normal, n)) + std::sqrt(d2);
            out.radius = r->R;
            out.angle = angleBetween(n, r->normal);
            out.found = true;
        }
    }
    for (const ioctreenode* c : node->child) {
        if (!c) continue;
        const float reach = 1.5f * c->side + out.effective;
        if (std::fabs(x.x - c->centre.x) <= reach && std::fabs(x.y - c->centre.y) <= reach &&
            std::fabs(x.z - c->centre.z) <= reach)
            nearestVisit(c, x, n, nd, out);
    }
}

}  // namespace

// Gives an answer where no record reaches the query: it finds the nearest one, then widens the
// search just enough to take it in, along with others of similar reach.
void IllumTree::fallbackSearch(ioctree_search<ioctree_gradint>& s, int thread)
{
    if (!root_) return;
    s.offset = kIllumLargest;
    s.margin = kIllumLargest;
    s.maxAngle = settings->irrAngleDens;
    s.scale = 0.0f;
    s.pairwise = false;
    readLock(thread);
    Nearest near;
    nearestVisit(root_, s.point, s.normal, settings->irrNormalDist, near);
    if (near.found) {
        s.radius = near.radius;
        s.radiusPow = near.angle;
        // With effective distance 5, radius 2, blur 0.5 and tolerance 1 the offset is 4. Without a
        // footprint, the nearest record then tests at distance 1, half its radius. A blur of zero
        // brings it to distance 0.
        s.offset = std::max(0.0f, near.effective - settings->irrMissingBlur * near.radius * s.tolerance);
        s.margin = s.offset;
        // Opens the angle so that the nearest record passes: an angle of 0.6 with blur 0.5 needs
        // at least 1.2, which leaves it an angle factor of 0.5. A zero blur is skipped because of
        // the division.
        if (settings->irrMissingBlur > 0.0f)
            s.maxAngle = std::max(s.maxAngle, near.angle / settings->irrMissingBlur);
        // Calls visit directly, since search would put maxAngle back to the setting and take the
        // read lock again.
        s.visit(root_);
    }
    readUnlock(thread);
}

// ---------------------------------------------------------------- statistics

void IllumTree::addContrast(float d, int thread)
{
    // While staging, the value waits in the worker's own list. If it cannot be stored there, it is
    // added to the statistics at once.
    if (staging_ && thread >= 0) {
        IllumStaged item;
        item.contrast = d;
        if (stageEntry(thread, item)) return;
    }
    std::lock_guard<std::mutex> lock(stats_);
    ++contrastCount;
    contrastMax = std::max(contrastMax, d);
    contrastSum += d;
}

// Must run before the workers start. Each worker then appends only to its own list, which is why
// the lists need no lock.
void IllumTree::beginStaging(int threads)
{
    staged_.clear();
    staged_.resize(size_t(std::max(0, threads)));
    staging_ = true;
}

// Names the piece of work whose entries follow and restarts their numbering. A key should be used
// for one piece only, since key and sequence together fix the final order.
void IllumTree::stageKey(int thread, uint64_t key)
{
    if (!staging_ || thread < 0 || size_t(thread) >= staged_.size()) return;
    staged_[size_t(thread)].key = key;
    staged_[size_t(thread)].sequence = 0;
}

bool IllumTree::stageEntry(int thread, IllumStaged& item)
{
    if (thread < 0 || size_t(thread) >= staged_.size()) return false;
    StageList& l = staged_[size_t(thread)];
    item.key = l.key;
    item.sequence = l.sequence++;
    try {
        l.items.push_back(item);
    } catch (...) {
        return false;
    }
    return true;
}

// False means that the record was not taken and is still the caller's to deal with.
bool IllumTree::stageRecord(int thread, const illumdata& record, const Vec3f& point, const Vec3f& normal,
                            const Vec3f& working)
{
    if (!staging_) return false;
    IllumStaged item;
    item.isRecord = true;
    item.record = record;
    item.record.next = nullptr;
    item.point = point, item.normal = normal, item.working = working;
    return stageEntry(thread, item);
}

// Gathers the workers' entries into one list ordered by key and then by sequence, so the order
// does not depend on which thread did which piece. If memory does not suffice, the entries of the
// pass are dropped and the list comes back empty.
bool IllumTree::endStaging(std::vector<IllumStaged>& all)
{
    staging_ = false;
    all.clear();
    size_t n = 0;
    for (const StageList& l : staged_) n += l.items.size();
    const uint64_t bytes = memlimit::bytesOf(n, sizeof(IllumStaged));
    const std::string what = "the irradiance cache's " + std::to_string(n) + " new entries of a pass";
    if (!memlimit::fits(bytes, what)) {
        staged_.clear();
        return false;
    }
    try {
        all.reserve(n);
        for (StageList& l : staged_) all.insert(all.end(), l.items.begin(), l.items.end());
    } catch (...) {
        // Assigning a new vector gives the reserved memory back, which clear would keep.
        all = std::vector<IllumStaged>();
        staged_.clear();
        return memlimit::refuse(bytes, what);
    }
    staged_.clear();
    std::sort(all.begin(), all.end(), [](const IllumStaged& a, const IllumStaged& b) {
        return a.key != b.key ? a.key < b.key : a.sequence < b.sequence;
    });
    return true;
}

void IllumTree::clearContrasts()
{
    std::lock_guard<std::mutex> lock(stats_);
    contrastCount = 0;
    contrastMax = contrastSum = 0.0f;
}

void IllumTree::updateThreshold()
{
    std::lock_guard<std::mutex> lock(stats_);
    // A pass that measured nothing keeps the threshold it had.
    if (contrastCount <= 0) return;
    const float q = settings->gradientsNeighbour;
    const float mean = contrastSum / float(contrastCount);
    // The setting slides the threshold from zero through the mean at 0.5 up to the maximum at 1.
    // With mean 0.2 and maximum 1, a setting of 0.25 gives 0.1 and one of 0.75 gives 0.6.
    if (q < 0.5f) {
        threshold = 2.0f * q * mean;
    } else {
        const float t = 2.0f * (q - 0.5f);
        threshold = (1.0f - t) * mean + t * contrastMax;
    }
}

void IllumTree::printStatistics(PGTextStream& out) const
{
    if (records_.count() == 0) return;
    char line[160];
    std::snprintf(line, sizeof line, "     Min/Max       : %g/%g", double(limits.minRadius), double(limits.maxRadius));
    out.print(line).endl(1);
    std::snprintf(line, sizeof line, "     Limit         : %g", double(limits.backgroundHit));
    out.print(line).endl(1);
    std::snprintf(line, sizeof line, "     Corner        : %g", double(limits.corner));
    out.print(line).endl(1);
    std::snprintf(line, sizeof line, "     Total samples : %llu", (unsigned long long)records_.count());
    out.print(line).endl(1);
}

// ---------------------------------------------------------------- "IRGR"

namespace {

// The order of the values is the file format and must match the indices in readRecord. Rpow is not
// saved, as it follows from the radius and a setting.
bool writeRecord(cext_stream& s, const illumdata& r)
{
    const float head[8] = {r.position.x, r.position.y, r.position.z, r.irradiance.x, r.irradiance.y,
                           r.irradiance.z, r.R, r.blendWeight};
    for (float v : head)
        if (!s.writeFloat(v)) return false;
    for (int k = 0; k < 3; ++k)
        if (!s.writeFloat(r.normal[k])) return false;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            if (!s.writeFloat(r.trans[c][k])) return false;
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            if (!s.writeFloat(r.rot[c][k])) return false;
    return true;
}

bool readRecord(cext_stream& s, illumdata& r)
{
    float v[29];
    // All values are read before the record is touched, so a short stream leaves it unchanged.
    for (float& f : v)
        if (!s.readFloat(f)) return false;
    r.position = Vec3f{v[0], v[1], v[2]};
    r.irradiance = Vec3f{v[3], v[4], v[5]};
    r.R = v[6];
    r.blendWeight = v[7];
    r.normal = Vec3f{v[8], v[9], v[10]};
    for (int c = 0; c < 3; ++c) {
        r.trans[c] = Vec3f{v[11 + 3 * c], v[12 + 3 * c], v[13 + 3 * c]};
        r.rot[c] = Vec3f{v[20 + 3 * c], v[21 + 3 * c], v[22 + 3 * c]};
    }
    return true;
}

}  // namespace

// Writes the node's head, then the eight child flags with each child's whole subtree right after
// its flag, and the node's own records last.
bool IllumTree::writeNode(cext_stream& s, const ioctreenode* n) const
{
    if (!(s.writeFloat(n->centre.x) && s.writeFloat(n->centre.y) && s.writeFloat(n->centre.z) &&
          s.writeFloat(n->side)))
        return false;
    for (const ioctreenode* c : n->child) {
        if (!s.writeU8(c ? 1 : 0)) return false;
        if (c && !writeNode(s, c)) return false;
    }
    uint32_t count = 0;
    for (const illumdata* r = n->records; r; r = r->next) ++count;
    if (!s.writeU32(count)) return false;
    // Oldest first: the reader prepends, so the list comes back in its own order.
    std::vector<const illumdata*> order;
    order.reserve(count);
    for (const illumdata* r = n->records; r; r = r->next) order.push_back(r);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (!writeRecord(s, **it)) return false;
    return true;
}

// left is what remains of the payload's declared size, shared by the whole recursion. The fixed
// part of a node is charged before it is read, so a payload cannot claim more nodes than its size
// can hold. A failure leaves a partial tree, which readTrees clears.
bool IllumTree::readNode(cext_stream& s, ioctreenode* n, uint64_t& left, int depth)
{
    if (depth > kMaxReadDepth || left < kNodeHeadBytes) return false;
    left -= kNodeHeadBytes;
    if (!(s.readFloat(n->centre.x) && s.readFloat(n->centre.y) && s.readFloat(n->centre.z) && s.readFloat(n->side)))
        return false;
    for (auto& c : n->child) {
        uint8_t f = 0;
        if (!s.readU8(f)) return false;
        if (f != 1) continue;
        // The placeholder centre and side are replaced when the recursive call reads the child's
        // head.
        ioctreenode* child = newNode(Vec3f{0, 0, 0}, 0.0f);
        if (!child) return false;
        c = child;
        if (!readNode(s, child, left, depth + 1)) return false;
    }
    uint32_t count = 0;
    if (!s.readU32(count)) return false;
    // Checked in 64 bits before anything is allocated: a count of 2 needs 232 bytes and is refused
    // when 200 are left.
    if (uint64_t(count) * kRecordBytes > left) return false;
    left -= uint64_t(count) * kRecordBytes;
    const float gamma = settings ? settings->irradianceBlurGamma : 0.0f;
    for (uint32_t i = 0; i < count; ++i) {
        illumdata* r = allocateRecord();
        if (!r) return false;
        if (!readRecord(s, *r)) return false;
        // Worked out anew from the current gamma, so a cache loaded under other settings is
        // weighted by the present ones. Without settings the exponent is 0 and the factor 1.
        r->Rpow = std::pow(r->R, gamma);
        r->next = n->records;
        n->records = r;
    }
    return true;
}

bool IllumTree::writeTrees(cext_stream& s) const
{
    if (!root_) return s.writeU8(0);
    if (!s.writeU8(1)) return false;
    // Bounds go out as low and high per axis, not corner by corner; readTrees puts them back in
    // the same way. The second tree needs none, as it shares the cube.
    const float six[6] = {cube_.lo.x, cube_.hi.x, cube_.lo.y, cube_.hi.y, cube_.lo.z, cube_.hi.z};
    for (float v : six)
        if (!s.writeFloat(v)) return false;
    if (!writeNode(s, root_)) return false;
    const bool two = second_ && second_->root_;
    if (!s.writeU8(two ? 1 : 0)) return false;
    return !two || second_->writeNode(s, second_->root_);
}

// Replaces both trees with the saved ones. The saved records do not pass through insert: they
// return to the nodes they were saved in.
bool IllumTree::readTrees(cext_stream& s, uint64_t size)
{
    uint64_t left = size;
    auto fail = [this]() {
        // A breach leaves an empty tree, never a half-read one.
        second_.reset();
        reset();
        return false;
    };
    uint8_t has = 0;
    if (left < 1 || !s.readU8(has)) return fail();
    left -= 1;
    if (has == 0) {
        // No tree was saved: none is made, so the next save writes none too.
        second_.reset();
        nodes_.clear();
        records_.clear();
        root_ = nullptr;
        return true;
    }
    if (has != 1 || left < 24) return fail();
    float six[6];
    for (float& v : six)
        if (!s.readFloat(v)) return fail();
    left -= 24;
    Box3f box;
    box.lo = Vec3f{six[0], six[2], six[4]};
    box.hi = Vec3f{six[1], six[3], six[5]};
    // Must come before reset, which builds the root from the cube.
    setCube(box);
    second_.reset();
    reset();
    if (!root_ || !readNode(s, root_, left, 0)) return fail();
    uint8_t two = 0;
    if (left < 1 || !s.readU8(two)) return fail();
    left -= 1;
    if (two == 1) {
        // Cloned only after the cube has been set from the payload, so that the second tree covers
        // the same space.
        second_ = clone();
        if (!second_->root_ || !second_->readNode(s, second_->root_, left, 0)) return fail();
    }
    return true;
}

bool IllumTree::writeHunk(cext_stream& s) const { return limits.write(s) && writeTrees(s); }

bool IllumTree::readHunk(cext_stream& s, uint64_t size)
{
    // The four limits take 16 bytes. Checking the size first also keeps the subtraction below from
    // wrapping round.
    if (size < 16 || !limits.read(s)) {
        second_.reset();
        reset();
        return false;
    }
    return readTrees(s, size - 16);
}
