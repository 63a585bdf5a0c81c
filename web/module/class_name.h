// The qualified name of a failure's class, as the desktop's diagnostic line
// gives it ("numbers::EConvertError"), without the toolchain's demangler,
// which would weigh more than the rest of the module.
#pragma once

#include <string>
#include <string_view>

namespace web {

// mangled is a type's name as typeid gives it under the Itanium ABI: a
// plain name ("13EConvertError") or a nested one ("N7numbers13EConvertErrorE").
// Anything else comes back unchanged.
std::string ClassName(std::string_view mangled);

}  // namespace web
