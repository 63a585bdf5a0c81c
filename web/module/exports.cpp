// The C functions over the documents, and what lives between their calls:
// the module-level values of the breakdowns and the latest document.
#include "web/module/exports.h"

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "web/module/documents.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define LOTSPLIT_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define LOTSPLIT_EXPORT
#endif

namespace {

breakdown::ModuleValues moduleValues;
std::string document;

// The document of a press that found no room even for the document of its
// failure: made when the module starts, while there is room.
const std::string outOfMemory =
    web::PressDocument([]() -> std::vector<breakdown::Effect> { throw std::bad_alloc(); });

// The latest document: `document`, or outOfMemory.
const std::string* latest = &document;

const char* Keep(std::string text) {
    document = std::move(text);
    latest = &document;
    return document.c_str();
}

// A press's document, or outOfMemory where there was no room for it.
template <typename Write>
const char* KeepPress(const Write& write) {
    try {
        return Keep(write());
    } catch (const std::bad_alloc&) {
        latest = &outOfMemory;
        return outOfMemory.c_str();
    }
}

}  // namespace

extern "C" {

LOTSPLIT_EXPORT const char* lotsplit_press(int unit, const char* amount, std::size_t amountSize,
                                           const char* price, std::size_t priceSize) {
    return KeepPress([&] {
        return web::PressJson(web::UnitOfNumber(unit), std::string_view(amount, amountSize),
                              std::string_view(price, priceSize), moduleValues);
    });
}

LOTSPLIT_EXPORT const char* lotsplit_about() { return Keep(web::AboutJson()); }

LOTSPLIT_EXPORT const char* lotsplit_failure(const char* className, std::size_t classNameSize,
                                             const char* message, std::size_t messageSize) {
    return KeepPress([&] {
        return web::FailureJson(std::string_view(className, classNameSize),
                                std::string_view(message, messageSize));
    });
}

LOTSPLIT_EXPORT std::size_t lotsplit_document_size() { return latest->size(); }
}
