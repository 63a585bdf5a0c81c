// A failure's class and message, by the kind of failure it is.
#include "dialogs/failure_description.h"

#include <cxxabi.h>

#include <typeinfo>

#include "dialogs/failure_text.h"
#include "numbers/numbers.h"

namespace dialog_texts {

FailureDescription DescribeFailure(const std::exception_ptr& failure, ClassNamer className) {
    try {
        std::rethrow_exception(failure);
    } catch (const numbers::EConvertError& e) {
        return {className(typeid(e).name()), e.Message()};
    } catch (const std::exception& e) {
        return {className(typeid(e).name()), e.what()};
    } catch (...) {
        // Not a std::exception: the type, where the runtime still knows it,
        // is all there is to tell.
        const std::type_info* type = abi::__cxa_current_exception_type();
        return {type != nullptr ? className(type->name()) : std::string(kUnknownClassName),
                std::string(kUnknownFailureMessage)};
    }
}

}  // namespace dialog_texts
