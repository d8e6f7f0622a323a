#include "one.h"
#include "low/low.h"
#include "two.h"
