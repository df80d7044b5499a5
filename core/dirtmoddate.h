// Modification dates of counted objects, and the query through which a
// holder asks whether anything it was built from changed since a date.
//
// Dates come from one process-wide counter, so a later change always has a
// larger value than an earlier one, whichever object it was made on.
#pragma once

#include <cstdint>

class DirtModDate {
public:
    DirtModDate() { touch(); }
    // The object changed: its date becomes a fresh value, later than any
    // handed out before.
    void touch();
    int64_t modDate() const { return date; }

    // The next value of the process-wide counter.
    static int64_t nextDate();

    int64_t date = 0;
};

// A change query: the date the asker was built at and a state word whose low
// four bits are the verdict: 2 while undecided, 0 changed, 1 unchanged.
struct ChangeQuery {
    enum : uint32_t { Changed = 0, Unchanged = 1, Undecided = 2, VerdictMask = 0xF };

    int64_t date = 0;
    uint32_t state = Undecided;

    uint32_t verdict() const { return state & VerdictMask; }
    void setVerdict(uint32_t v) { state = (state & ~uint32_t(VerdictMask)) | (v & VerdictMask); }
    // While undecided: a date newer than the query's means changed.
    void compare(int64_t objectDate)
    {
        if (verdict() == Undecided && date < objectDate)
            setVerdict(Changed);
    }
};

// The change test of objects that cache their answer (shader nodes).
class DirtModDateCachedVirtual {
public:
    virtual ~DirtModDateCachedVirtual() = default;
    virtual void check(ChangeQuery& query) = 0;
};
