// The calls that in the engine library go straight to a module's own code,
// and in a core go to the adopted module instead.
//
// The engine library mounts the resource archive, saves and loads image
// files, finds the toolkit's platform object and creates its file-system and
// compression modules with functions of the libraries that hold those
// modules. A core holds none of them: these definitions are linked ahead of
// the base parts, so the files that define the engine library's forms never
// reach a core, and each call goes to the engine library's module in the
// core module set. A core that called anything else of theirs would fail to
// link (--no-undefined).
#include <cstdio>
#include <cstring>

#include "core/cextfs.h"
#include "core/module.h"
#include "core/rsrcarchive.h"
#include "core/stream.h"
#include "core/textstream.h"
#include "core/zipstream.h"
#include "gui/pgmodule.h"
#include "image/bitmap.h"
#include "image/imageio.h"

// The modules are objects of the engine library: the sanitizer's dynamic
// type check would name the type records of their classes, which live with
// their code.
#define ZORV_ADOPTED __attribute__((no_sanitize("vptr")))

namespace {

ZORV_ADOPTED cextfsm* fileSystem() { return static_cast<cextfsm*>(cextfsModule()); }
ZORV_ADOPTED imageio* imageFiles() { return static_cast<imageio*>(imageioModule()); }

}  // namespace

// The archive's entries live in the engine library's tree and point into its
// mapping; the engine library mounts and unmounts it.
ZORV_ADOPTED int32_t mountResourceArchive(const char* libraryDirectory) {
    cextfsm* fs = fileSystem();
    return fs ? fs->mountArchive(libraryDirectory) : 0;
}

ZORV_ADOPTED void unmountResourceArchive() {
    if (cextfsm* fs = fileSystem()) fs->unmountArchive();
}

// The byte-stream views of text streams are stream kinds of the file system.
ZORV_ADOPTED void PGTextStream::openCextStream(cext_stream*& ref, bool) {
    cextfsm* fs = fileSystem();
    cext_stream* view = fs ? fs->createTextView(this, "\n") : nullptr;
    if (view) view->retain();
    ref = view;
}

ZORV_ADOPTED void PGStdioStream::openCextStream(cext_stream*& ref, bool input) {
    std::FILE* f = input ? in : out;
    cextfsm* fs = fileSystem();
    cext_stream* s = f && fs ? fs->createHostFileStream(f, false) : nullptr;
    if (s) {
        s->setSeparatorText(" ");
        s->setLineEndText("\n");
        s->retain();
    }
    ref = s;
}

ZORV_ADOPTED bool Bitmap::save(const char* path, const ImageFormat& format) {
    imageio* io = imageFiles();
    return path && io && io->saveBitmap(path, this, format);
}

ZORV_ADOPTED Bitmap* loadImage(const char* path, const BitmapConvertRequest* request) {
    imageio* io = imageFiles();
    if (!path || !*path || !io) return nullptr;
    Bitmap* result = io->loadBitmap(path);
    if (!result || !request) return result;
    return Bitmap::convertReplace(result, *request);
}

ZORV_ADOPTED MultBase* pguiPlatform(const ModuleSet* table) {
    if (!table) return nullptr;
    module* m = table->slots[moduleSlotPgui];
    if (!m || !m->name() || std::strcmp(m->name(), "pgui") != 0) return nullptr;
    return static_cast<PGModule*>(m)->platform();
}

// A core adopts the engine library's file-system and compression modules and
// never makes its own (the module-set step creates only slots 1, 5 and 6).
module* cextfsCreateModule() { return nullptr; }
module* createZlibModule() { return nullptr; }
