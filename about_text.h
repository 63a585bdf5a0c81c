// The text of File > About.
#pragma once

#include <string>

std::string AboutText();
