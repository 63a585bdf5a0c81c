// Prints the layout document, for the build step that writes the site's
// static files (manifest, page head) from the window's title and colour.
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
