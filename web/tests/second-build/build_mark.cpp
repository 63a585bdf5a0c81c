// The one function the second build of the module exports beyond the
// first's: linked ahead of the module's own functions, it takes the first
// of the minified export names and moves every other one along.
extern "C" int lotsplit_build_mark() { return 2; }
