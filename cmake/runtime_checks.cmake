# Run-time checks that need no runtime library beside the program (MinGW-w64, static), so that an
# out-of-bounds read or undefined behaviour in code that reads outside input stops the program
# instead of going unnoticed:
#   assertions       bounds of the standard containers and strings (-D_GLIBCXX_ASSERTIONS)
#   stack_protector  a guard word behind arrays on the stack (-fstack-protector-strong)
#   fortify          size checks in memcpy, strcpy, sprintf, ... where the size is known (-D_FORTIFY_SOURCE=2)
#   ub_traps         GCC's undefined-behaviour checks, a trap instruction instead of a report
# QB_RUNTIME_CHECKS names the checks of a build folder: "all" (the test build, scripts/build.sh),
# "release" (what users get, the default), "none", or a list of the names above. They apply to
# everything the folder compiles, the third-party code that parses archives included.
set(QB_CHECKS_ALL assertions stack_protector fortify ub_traps)
# Those whose cost the benchmarks do not show (bench/README.md).
set(QB_CHECKS_RELEASE assertions stack_protector fortify)

set(QB_RUNTIME_CHECKS release CACHE STRING
    "Run-time checks: all, release, none, or a list of ${QB_CHECKS_ALL}")
if(QB_RUNTIME_CHECKS STREQUAL "all")
  set(QB_CHECKS ${QB_CHECKS_ALL})
elseif(QB_RUNTIME_CHECKS STREQUAL "release")
  set(QB_CHECKS ${QB_CHECKS_RELEASE})
elseif(QB_RUNTIME_CHECKS STREQUAL "none")
  set(QB_CHECKS "")
else()
  set(QB_CHECKS ${QB_RUNTIME_CHECKS})
endif()
foreach(check ${QB_CHECKS})
  if(NOT check IN_LIST QB_CHECKS_ALL)
    message(FATAL_ERROR "QB_RUNTIME_CHECKS: no check named '${check}' (there are ${QB_CHECKS_ALL})")
  endif()
endforeach()
message(STATUS "Run-time checks: ${QB_CHECKS}")

# Only for C and C++: the resource compiler takes none of these.
set(qb_c_cxx "$<COMPILE_LANGUAGE:C,CXX>")
if("assertions" IN_LIST QB_CHECKS)
  add_compile_options("$<${qb_c_cxx}:-D_GLIBCXX_ASSERTIONS>")
endif()
if("stack_protector" IN_LIST QB_CHECKS)
  add_compile_options("$<${qb_c_cxx}:-fstack-protector-strong>")
endif()
if("fortify" IN_LIST QB_CHECKS)
  # Takes effect with optimisation only, which every build type but Debug has.
  add_compile_options("$<${qb_c_cxx}:-D_FORTIFY_SOURCE=2>")
endif()
if("stack_protector" IN_LIST QB_CHECKS OR "fortify" IN_LIST QB_CHECKS)
  # MinGW-w64 10 takes both the guard's failure routine and the checked string functions from
  # GCC's libssp; linked statically (-static), so no libssp-0.dll is needed. At the end of the
  # link line, after the objects that call it.
  string(APPEND CMAKE_C_STANDARD_LIBRARIES " -lssp")
  string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " -lssp")
endif()
if("ub_traps" IN_LIST QB_CHECKS)
  # Trap mode needs no libubsan: a failed check executes an illegal instruction.
  add_compile_options("$<${qb_c_cxx}:-fsanitize=undefined;-fsanitize-undefined-trap-on-error>")
endif()
