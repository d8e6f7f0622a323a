// Tests whose names end in OnARussianSystem run a second time in a CTest entry of their own
// (<program>_russian) under a Russian locale: ANSI code page 1251, OEM code page 866. In the
// ordinary run they skip themselves.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#define SKIP_UNLESS_RUSSIAN_SYSTEM()                                            \
  if (GetACP() != 1251) GTEST_SKIP() << "runs under a Russian locale, in the " \
                                        "<program>_russian test"
