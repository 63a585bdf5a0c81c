// Line breaks of a dialog text, as a dialog shows them.
#include "dialogs/dialog_text.h"

namespace dialog_texts {

std::string NormalizeLineBreaks(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            lines += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one break
        } else {
            lines += c;
        }
    }
    return lines;
}

}  // namespace dialog_texts
