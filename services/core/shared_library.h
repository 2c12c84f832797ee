// Libraries that only one display or one kind of file needs are loaded when it is needed: SDL2 when
// a window opens, libsixel when a terminal draws sixel pictures, libpng when snapshots or a report
// are written. A program on the stream display or a terminal without pictures maps none of them,
// and starts as fast as the C++ library lets it. Each is loaded by the soname its Debian package
// installs (the suite's package depends on them). Internal to services/.
#pragma once

#include <initializer_list>
#include <string>

namespace tvlab {

// A function of a library, and where its address goes.
struct LibraryFunction {
    const char* name;
    void** address;
};
template <typename Function>
LibraryFunction libraryFunction(const char* name, Function*& address) {
    return {name, reinterpret_cast<void**>(&address)};
}

// Loads the library `soname` (it stays loaded for the run) and finds the functions. Returns why it
// could not, in words for standard error ("libpng16.so.16 could not be loaded: ..."), or an empty
// string. The addresses are set only when all were found.
std::string loadLibrary(const char* soname, std::initializer_list<LibraryFunction> functions);

}  // namespace tvlab
