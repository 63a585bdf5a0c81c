#include "about_text.h"

std::string AboutText() { return "Lotsplit 0.1b"; }
