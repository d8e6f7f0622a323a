#include "one.h"
#include "inner/deep.h"
