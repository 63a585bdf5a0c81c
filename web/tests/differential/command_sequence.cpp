// Writes a seeded sequence of commands as a user gives them, from the
// starting window, and what the page must show after each: the expected
// transcript the browser tests play through the real page and compare
// with what it shows (web/tests/sequences.js). Built natively, so the
// figures come from the x87 unit, through the module's own C functions.
//
//   command_sequence SEED LENGTH
//
// prints one line of JSON:
//   {"seed":S,"commands":[{"command":"amount","steps":[["type","txtAmount","12"]],
//     "seen":[{"texts":{...},"disabled":[...],"checked":"radOunces","dialog":null}]}, ...]}
// "seen" holds what the page shows at each dialog the command opens (each
// answered with its first button) and then at its end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/numbers.h"
#include "web/module/json_writer.h"
#include "web/tests/differential/command_generator.h"
#include "web/tests/differential/page_model.h"

namespace {

bool ParseCount(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

void WriteSteps(web::JsonWriter& json, const differential::Command& command) {
    json.Key("steps").BeginArray();
    for (const differential::UserStep& step : command.steps) {
        json.BeginArray();
        if (step.action == differential::UserStep::Action::Type) {
            json.String("type").String(step.control).String(step.text);
        } else {
            json.String("click").String(step.control);
        }
        json.EndArray();
    }
    json.EndArray();
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    std::uint64_t length = 0;
    if (argc != 3 || !ParseCount(argv[1], seed) || !ParseCount(argv[2], length)) {
        std::fputs("usage: command_sequence SEED LENGTH\n", stderr);
        return 2;
    }
    numbers::SetArithmeticEnvironment();
    differential::CommandGenerator commands(seed);
    differential::PageModel page;
    web::JsonWriter json;
    json.BeginObject();
    json.Key("seed").Int(static_cast<long long>(seed));
    json.Key("commands").BeginArray();
    for (std::uint64_t n = 0; n < length; ++n) {
        const differential::Command command = commands.Next();
        json.BeginObject();
        json.Key("command").String(differential::KindName(command.kind));
        WriteSteps(json, command);
        json.Key("seen").BeginArray();
        page.Run(command, json);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    const std::string line = std::move(json).Take() + '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}
