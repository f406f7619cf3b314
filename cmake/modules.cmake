# Helpers that turn the source folders into libraries and test programs.

function(cl_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # gcc 12 at -O3 reports overlapping copies of "9223372036854775810 or more
    # bytes" inside libstdc++'s own string appends: a false alarm of that
    # release, which would bury any warning about our code in a Release build.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(CARDLEAGUE_WERROR)
    target_compile_options(${target} PRIVATE -Werror -Wno-error=deprecated-declarations)
  endif()
  if(CARDLEAGUE_SANITIZE)
    # float-cast-overflow: a double out of an integer's range converted to it.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
  if(CARDLEAGUE_FUZZ)
    # Coverage for libFuzzer in every library, and a fuzz input that reaches
    # undefined behaviour stops the run like a crash.
    set(checks address,undefined,float-cast-overflow)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,${checks} -fno-sanitize-recover=undefined,float-cast-overflow
      -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=${checks})
  endif()
endfunction()

# cl_module(NAME DIR [EXCLUDE dirs...] [DEPS libs...])
# Builds every .cpp below DIR (minus the excluded folders) into cl_NAME.
# A folder with no sources yet gives an interface library, so dependants link.
function(cl_module name dir)
  cmake_parse_arguments(M "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}(/|$)")
  endforeach()
  if(sources)
    add_library(cl_${name} STATIC ${sources})
    target_include_directories(cl_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(cl_${name} PUBLIC ${M_DEPS})
    cl_warnings(cl_${name})
  else()
    add_library(cl_${name} INTERFACE)
    target_include_directories(cl_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(cl_${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# cl_library(NAME FILES files-or-globs... [DEPS libs...])
# Builds the listed sources (paths or globs below the source folder) into
# cl_NAME, for a library that is a part of a folder.
function(cl_library name)
  cmake_parse_arguments(L "" "" "FILES;DEPS" ${ARGN})
  list(TRANSFORM L_FILES PREPEND ${CMAKE_SOURCE_DIR}/)
  file(GLOB sources CONFIGURE_DEPENDS ${L_FILES})
  add_library(cl_${name} STATIC ${sources})
  target_include_directories(cl_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(cl_${name} PUBLIC ${L_DEPS})
  cl_warnings(cl_${name})
endfunction()

# cl_forbid_links(TARGET FORBID libs...)
# Stops the configuration when TARGET links one of the libraries, directly or
# through the libraries it links.
function(cl_forbid_links target)
  cmake_parse_arguments(F "" "" "FORBID" ${ARGN})
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    foreach(link IN LISTS links)
      if(link IN_LIST F_FORBID)
        message(FATAL_ERROR "${target} must not link ${link} (through ${current})")
      endif()
      list(APPEND queue ${link})
    endforeach()
  endwhile()
endfunction()

# cl_tests(NAME DIR [EXCLUDE dirs...] [DEPS libs...])
# One GoogleTest program from every .cpp below tests/DIR, registered with CTest.
function(cl_tests name dir)
  cmake_parse_arguments(T "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  foreach(ex IN LISTS T_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${ex}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_tests PRIVATE
    CARDLEAGUE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CARDLEAGUE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  cl_warnings(${name}_tests)
  # Cases are named by their instantiation's name generator; the values
  # themselves stay out of the test names.
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "CARDLEAGUE_TEST=1")
endfunction()
