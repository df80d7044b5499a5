// Options compiled into every program of the AddressSanitizer tree, so that
// a test, the launcher it starts and a program run by hand all check alike.
//
// intercept_tls_get_addr=0: up to GCC 13 the runtime's __tls_get_addr hook
// takes a dynamic TLS block that starts 16 bytes past a page boundary for
// one carrying an old glibc header, and reads the two words before it as the
// block's address and size. glibc has had no such header since 2.25, so
// where the allocator happens to place a block there (the engine library's
// or libjpeg's thread-local data, depending on the machine and the thread
// count), the leak check at exit scans a made-up range and dies with
// "Tracer caught signal 11". Without the hook, dynamic TLS is not scanned;
// nothing of ours keeps its only reference to heap memory there.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
