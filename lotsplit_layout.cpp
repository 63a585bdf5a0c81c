#include "lotsplit_layout.h"
