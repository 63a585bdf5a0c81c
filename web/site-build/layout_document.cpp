// Prints the layout document, for the build step that assembles the site
// (web/site-build/make-site): the whole document goes into the page's script, so
// the page builds its window before the core arrives, and the window's title
// and colour into the manifest and the page head. Given "press UNIT AMOUNT
// PRICE" (UNIT the number a radio button carries), it prints that press's
// document instead, from the starting module-level values: what the browser
// tests expect and the benchmarks write, without a door into the page.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "breakdown/breakdown.h"
#include "web/module/documents.h"

namespace {

std::string Document(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "press") == 0) {
        breakdown::ModuleValues values;
        return web::PressJson(web::UnitOfNumber(std::atoi(argv[2])), argv[3], argv[4], values);
    }
    return web::LayoutJson();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 1 && argc != 5) {
        std::fputs("usage: layout_document [press UNIT AMOUNT PRICE]\n", stderr);
        return 2;
    }
    const std::string document = Document(argc, argv) + '\n';
    const bool written =
        std::fwrite(document.data(), 1, document.size(), stdout) == document.size();
    // Under node the runtime stays up after main: nothing flushes for us.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}
