#include "app/font_config_warm_up.h"

#ifdef LOTSPLIT_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <malloc.h>
#endif

// Parsing fontconfig's XML files is the largest single cost of showing the
// first line of text (about 25 million instructions here), and Qt only
// starts it when the first font is used. FcInit is safe to call from any
// thread; once it has returned, Qt's own call finds the configuration in
// place. Two readers at once would each parse everything, so the window is
// not built before Wait.
FontConfigWarmUp::FontConfigWarmUp() {
#ifdef LOTSPLIT_HAVE_FONTCONFIG
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontConfigWarmUp::~FontConfigWarmUp() { Wait(); }

void FontConfigWarmUp::Wait() {
    if (!reader_.joinable()) return;
    reader_.join();
#ifdef LOTSPLIT_HAVE_FONTCONFIG
    // The reader's allocations live in an arena of the reader's own, which
    // keeps the pages of what the parsing freed; give them back.
    malloc_trim(0);
#endif
}
