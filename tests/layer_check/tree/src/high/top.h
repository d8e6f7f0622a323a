#pragma once
#include "mid_a/a_local.h"
#include "mid_b/b.h"
#include "low/low.h"
