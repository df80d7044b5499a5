// Type records for the sanitizer trees only (ZORV_SANITIZE).
//
// UndefinedBehaviorSanitizer checks every member call on a polymorphic
// object: the object's dynamic type must have a base of the static type's
// name. For that check the calling code names the static type's record. The
// records of the adopted modules' classes (the file system, the toolkit's
// frames, rasters and platform) live with their code, in the engine library,
// which a core does not link. A core's calls reach only objects the engine
// library made, whose dynamic types carry the engine library's records; the
// check compares the names, so a record of the same name is all the calling
// code needs.
//
// Each stand-in below is declared only here, never with the real class's
// header, and makes no vtable of its own: nothing in a core can construct one
// (the deliverables' link, without this file, would fail). A sanitizer link
// that names the record of a further adopted class adds that class here.
#include <typeinfo>

struct cextfsm {
    virtual void typeRecordOnly() = 0;
};
struct MultBase {
    virtual void typeRecordOnly() = 0;
};
struct PGFrameBase {
    virtual void typeRecordOnly() = 0;
};
struct PGImage {
    virtual void typeRecordOnly() = 0;
};
struct PGModule {
    virtual void typeRecordOnly() = 0;
};
struct PGRaster {
    virtual void typeRecordOnly() = 0;
};
struct PXBase {
    virtual void typeRecordOnly() = 0;
};
struct PXFrame {
    virtual void typeRecordOnly() = 0;
};
struct PXInputCounters {
    virtual void typeRecordOnly() = 0;
};
struct pgKeyTimeInfo {
    virtual void typeRecordOnly() = 0;
};
struct pgMouseTimeInfo {
    virtual void typeRecordOnly() = 0;
};

// Naming the records makes the compiler emit them here.
extern const std::type_info* const zorvCoreTypeRecords[];
const std::type_info* const zorvCoreTypeRecords[] = {
    &typeid(cextfsm),         &typeid(MultBase),      &typeid(PGFrameBase),    &typeid(PGImage),
    &typeid(PGModule),        &typeid(PGRaster),      &typeid(PXBase),         &typeid(PXFrame),
    &typeid(PXInputCounters), &typeid(pgKeyTimeInfo), &typeid(pgMouseTimeInfo),
};
