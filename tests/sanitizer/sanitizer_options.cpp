// The options every program of a sanitizer build starts with; ASAN_OPTIONS and LSAN_OPTIONS
// can still add to them or override them.
//
// intercept_tls_get_addr=0: the runtime (GCC 12's) guesses the bounds of the thread-local block
// of a library loaded at run time. When the allocator happens to put such a block 16 bytes into
// a page, it takes the allocator's own chunk header in front of it for glibc 2.19's header and
// reads nonsense bounds, and LeakSanitizer's tracer crashes at exit ("Tracer caught signal 11").
// The GL driver the drawing tests load has such a block, so the crash followed whatever moved
// the allocation history: the length of a test's arguments. With glibc 2.25 and later these
// blocks are ordinary heap chunks reached from the thread's block table, so leak checking still
// scans them without the guess (tests/sanitizer/dynamic_tls_probe.cpp shows both).
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
