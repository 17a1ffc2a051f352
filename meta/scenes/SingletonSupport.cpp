/*
 * Demangles a C++ type name and cuts it after the last "::", keeping the raw name when demangling
 * fails.
 */
#include "meta/scenes/SingletonSupport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace orchard::SingletonSupport {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace orchard::SingletonSupport
