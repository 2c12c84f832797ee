// Loading a library when it is needed.
#include "services/core/shared_library.h"

#include <dlfcn.h>

#include <vector>

namespace tvlab {

std::string loadLibrary(const char* soname, std::initializer_list<LibraryFunction> functions) {
    void* library = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = ::dlerror();
        return std::string(soname) + " could not be loaded: " + (error ? error : "unknown error");
    }
    std::vector<void*> found;
    for (const LibraryFunction& f : functions) {
        ::dlerror();
        void* address = ::dlsym(library, f.name);
        if (!address) {
            ::dlclose(library);
            return std::string(soname) + " has no function " + f.name + ": it is not the library the programs were built with";
        }
        found.push_back(address);
    }
    size_t i = 0;
    for (const LibraryFunction& f : functions) *f.address = found[i++];
    return {};
}

}  // namespace tvlab
