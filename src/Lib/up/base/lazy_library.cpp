#include "lazy_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex loading;

[[noreturn]] void Fail(const char *fileName, const char *name, const char *why)
{
    std::fprintf(stderr, "%s: %s cannot be used (%s): the program ends.\n", fileName, name,
                 why ? why : "unknown error");
    std::abort();
}

} // namespace

void *LazyLibrary::Function(const char *name)
{
    {
        const std::lock_guard<std::mutex> lock(loading);
        if (!m_tried) {
            m_tried = true;
            // Local: its symbols serve only the calls forwarded here, and never stand in for
            // the program's own definitions of the same names.
            m_handle = dlopen(m_fileName, RTLD_LAZY | RTLD_LOCAL);
        }
        if (!m_handle)
            Fail(m_fileName, name, dlerror());
    }
    dlerror();
    void *function = dlsym(m_handle, name);
    if (!function)
        Fail(m_fileName, name, dlerror());
    return function;
}
