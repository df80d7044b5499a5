// Native thread bodies that Java code may run on a Java thread through
// com.velbrook.jni.ThreadSpawner.threadFunction. Only entry points this
// library registered can be run that way: an address that came from Java is
// looked up, never jumped to. Nothing registers an entry today.
#ifndef ZORV_JAVA_THREADENTRIES_H
#define ZORV_JAVA_THREADENTRIES_H

#include <stdint.h>

namespace Zorv {

typedef intptr_t (*ThreadEntry)(intptr_t argument);

// False when the table is full.
bool registerThreadEntry(ThreadEntry entry);
// The entry's result for argument when function is the address of a
// registered entry; 0 for any other address.
int64_t runThreadEntry(int64_t function, int64_t argument);

}  // namespace Zorv

#endif
