// The document of a failed press as the page must get it, written out here
// as the tests' own copy: no effect, the diagnostic line and the failure
// dialog with the message and what OK and Cancel do.
#pragma once

#include <string>
#include <string_view>

namespace failure_document {

// className and message as they stand in the JSON (escaped); the message
// does not end with a full stop.
inline std::string Expected(std::string_view className, std::string_view message) {
    std::string document =
        R"({"effects":[],"failure":{"diagnostic":"Failure left an event handler: )";
    document += className;
    document += ": ";
    document += message;
    document += R"(","dialog":{"heading":"Lotsplit","body":")";
    document += message;
    document +=
        R"(.\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.",)"
        R"("kind":"error","buttons":["OK","Cancel"],"default":"OK","cancel":"Cancel"}}})";
    return document;
}

}  // namespace failure_document
