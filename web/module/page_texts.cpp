// The page's own texts, made from the layout's title and About key.
#include "web/module/page_texts.h"

#include "layout/control_table.h"

namespace web {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string AboutKeyName() { return std::string(1, Lower(layout::kAboutKey)); }

std::string AboutShortcutText() { return std::string("Ctrl+") + layout::kAboutKey; }

std::string AboutKeyShortcuts() { return std::string("Control+") + layout::kAboutKey; }

std::string EndedText() {
    return std::string(layout::kTitle) + " has ended. Reload the page to start it again.";
}

std::string LoadFailedText() {
    return std::string(layout::kTitle) + " could not load. Reload the page once you are online to start it.";
}

}  // namespace web
