// Prints the layout document, for the build step that assembles the site
// (web/tools/make-site): the whole document goes into the page's script, so
// the page builds its window before the core arrives, and the window's title
// and colour into the manifest and the page head.
#include <cstdio>
#include <string>

#include "web/module/documents.h"

int main() {
    const std::string document = web::LayoutJson() + '\n';
    const bool written =
        std::fwrite(document.data(), 1, document.size(), stdout) == document.size();
    // Under node the runtime stays up after main: nothing flushes for us.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}
