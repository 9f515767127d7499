// Linked into test binaries that render offscreen (cubehook_test GL). The GL driver (Mesa, through libglvnd and
// SDL) leaks a few allocations per context by design. Its libraries are kept loaded so the leak checker can name
// them, and only leaks from inside them are ignored.

#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n";
}

namespace {

// Runs before any test: a library opened with RTLD_NODELETE stays mapped after SDL closes it.
[[maybe_unused]] const bool pinned = [] {
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace
