# Third-party code that Debian packages for Linux only comes from Debian's source packages: each
# is fetched into the build tree on the first configure (scripts/fetch-source.sh) and built here
# as a static library. Nothing of it lives in the repository.
# A release folder inside a build folder shares the sources of the latter (scripts/release-build.sh).
set(QB_DEPS_DIR "${CMAKE_BINARY_DIR}/_deps" CACHE PATH "Where the third-party sources are unpacked")

# Sets out to the folder holding proof (a glob below QB_DEPS_DIR naming one file of the
# package), fetching the package first when it is not there yet.
function(qb_fetch_source package proof out)
  file(GLOB found "${QB_DEPS_DIR}/${proof}")
  if(NOT found)
    file(MAKE_DIRECTORY "${QB_DEPS_DIR}")
    message(STATUS "Fetching Debian's ${package} source package")
    execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/fetch-source.sh" "${package}" "${QB_DEPS_DIR}" "${proof}")
    file(GLOB found "${QB_DEPS_DIR}/${proof}")
    if(NOT found)
      message(FATAL_ERROR "${package} sources not found: run scripts/setup.sh (needs a deb-src entry)")
    endif()
  endif()
  list(GET found 0 first)
  get_filename_component(folder "${first}" DIRECTORY)
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()
