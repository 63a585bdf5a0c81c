// Placeholder until the failure dialog exists: report and go on.
#include <cstdio>
#include <exception>

#include "app/application.h"

void TApplication::HandleException(std::exception_ptr failure) noexcept {
    try {
        ShowException(failure);
    } catch (...) {
    }
}

void TApplication::ShowException(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
    }
}
