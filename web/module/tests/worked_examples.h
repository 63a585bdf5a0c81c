// The worked examples' expected texts, as the golden file of the tests
// above the core holds them (its path comes from the build). A file that
// is missing or not of that shape throws.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "breakdown/breakdown.h"

namespace worked_examples {

// One press of Calculate from the starting window.
struct WorkedExample {
    breakdown::Unit unit;
    std::string amount;
    std::string price;
    std::map<std::string, std::string, std::less<>> texts;     // every result edit's, by name
    std::map<std::string, std::string, std::less<>> captions;  // Label5 and Label6
    std::string message;  // the box over the finished breakdown; empty: none
};

// A press that only shows a message.
struct Warning {
    breakdown::Unit unit;
    std::string amount;
    std::string message;
};

const WorkedExample& Example(std::string_view name);
const Warning& WarningNamed(std::string_view name);

}  // namespace worked_examples
