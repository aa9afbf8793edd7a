#pragma once

/**
 * A shared library loaded the first time the program calls one of its functions, so that a
 * program which never uses it does not load and relocate it at its start. The program defines
 * the library's functions itself, each forwarding its call:
 *
 *     zip_t *zip_open(const char *name, int flags, int *error)
 *     {
 *         return LazyFunction<&zip_open>(Libzip(), "zip_open")(name, flags, error);
 *     }
 *
 * (with the library's own header, so that a signature that does not match its declaration does
 * not compile). When the library cannot be loaded or lacks the function, the program ends with
 * a message naming both, as it would not have started with the library linked.
 */
class LazyLibrary
{
public:
    /** The library's file name as the loader finds it (its SONAME). */
    explicit LazyLibrary(const char *fileName) : m_fileName(fileName) {}
    LazyLibrary(const LazyLibrary &) = delete;
    LazyLibrary &operator=(const LazyLibrary &) = delete;

    /** The address of the function `name`; loads the library at the first call. Never null. */
    void *Function(const char *name);

private:
    const char *m_fileName;
    void *m_handle = nullptr;
    bool m_tried = false;
};

/** The function `Fn` of the library, looked up once. */
template <auto Fn> decltype(Fn) LazyFunction(LazyLibrary &library, const char *name)
{
    static const auto function = reinterpret_cast<decltype(Fn)>(library.Function(name));
    return function;
}
