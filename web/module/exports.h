// The module's C functions, called from the page's JavaScript. Each returns
// a JSON document (UTF-8, NUL-ended) that stays valid until the next call;
// lotsplit_document_size() gives its size, so the page need not look for
// the end.
#pragma once

#include <cstddef>

extern "C" {

// A press of Calculate. unit: 0 Ounces, 1 Pounds, 2 Kilos, the "unit" of
// the radio buttons in the layout document. The entries' texts are given by
// their sizes, so an entry may hold zero bytes. basePrice, totalCost and
// strWhole live in the module from press to press.
const char* lotsplit_press(int unit, const char* amount, std::size_t amountSize, const char* price,
                           std::size_t priceSize);

// File > About.
const char* lotsplit_about();

// The document of a press that failed with an error the page met outside
// the core's own failures (a fault of the runtime inside a press), of that
// class and message, given by their sizes: no effect, the failure dialog.
const char* lotsplit_failure(const char* className, std::size_t classNameSize, const char* message,
                             std::size_t messageSize);

// The size in bytes of the latest document, its NUL not counted.
std::size_t lotsplit_document_size();
}
