// The sanitizers' options of every test binary and benchmark (linked by each of them, beside its
// own entry).

// The sanitizer's tracking of dynamically allocated thread-local storage goes stale when the GL
// driver's libraries come and go between tests (a window closed, SDL's video shut down): at exit
// the leak check then reads a block that is no longer there and dies in its tracer, under load
// and depending on the order the cases ran in. Without the interception the leak check still
// scans every stack and the static thread-local storage; nothing of ours lives only in a GL
// library's dynamic thread-local storage. A caller's ASAN_OPTIONS still overrides this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
