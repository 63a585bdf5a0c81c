// What the page shows, kept as the page keeps it: the text of every edit
// and label, the disabled edits and the checked unit. A command is carried
// out as the page carries it out, through the module's own C functions
// (lotsplit_press, lotsplit_about), their documents applied in order: so
// what a user sees after each command comes from the documents the page
// itself receives.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "web/module/json_writer.h"
#include "web/tests/differential/command_generator.h"
#include "web/tests/differential/json_reader.h"

namespace differential {

class PageModel {
public:
    // The starting window, from the table of controls.
    PageModel();

    // Carries out the command and writes, into an array the caller has
    // begun, what the page shows at each point a user meets: each dialog
    // as it opens (answered with its first button, OK), then the end.
    void Run(const Command& command, web::JsonWriter& seen);

private:
    void Press(web::JsonWriter& seen);
    void Clear();
    void Apply(const JsonValue& effect, web::JsonWriter& seen);
    // The page: every edit's and label's text in the table's order, the
    // disabled edits by name, the checked radio button, the open dialog.
    void Write(web::JsonWriter& seen, const JsonValue* dialog) const;

    std::map<std::string_view, std::string> texts_;
    std::set<std::string_view> disabled_;
    std::string_view checked_;
};

}  // namespace differential
