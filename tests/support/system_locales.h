// Tests run under the code pages of other systems. Wine takes a process's code pages from its
// locale, so a test program runs again in a CTest entry of its own with another LC_ALL:
//
//   name ends in        entry                 locale         ANSI   OEM
//   OnARussianSystem    <program>_russian     ru_RU.UTF-8    1251   866
//   OnAChineseSystem    <program>_chinese     zh_CN.UTF-8    936    936 (double-byte)
//   OnAGermanSystem     <program>_german      de_DE.UTF-8    1252   850
//   OnEverySystem       every one of them, and the ordinary run (1252, 437)
//
// Outside their entry, tests of one system skip themselves (tests/CMakeLists.txt adds the entries).
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#define QB_SKIP_UNLESS(condition, entry) \
  if (!(condition)) GTEST_SKIP() << "runs in the <program>_" entry " test"

#define SKIP_UNLESS_RUSSIAN_SYSTEM() QB_SKIP_UNLESS(GetACP() == 1251, "russian")
#define SKIP_UNLESS_CHINESE_SYSTEM() QB_SKIP_UNLESS(GetACP() == 936, "chinese")
#define SKIP_UNLESS_GERMAN_SYSTEM() QB_SKIP_UNLESS(GetOEMCP() == 850, "german")
