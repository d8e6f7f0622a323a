#pragma once
#include "low/other.h"
#include "high/top.h"
#include <windows.h>
