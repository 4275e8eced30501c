# Shared settings of every target of the project.
# Floating point on SSE2: every double is a true 64-bit double (the x87 unit kept intermediate
# values in 80-bit registers, so a result depended on whether the compiler spilled it).
set(KS_FLOAT -msse2 -mfpmath=sse)
set(KS_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-cast-function-type -Wno-missing-field-initializers)

function(ks_target_options target)
  target_compile_options(${target} PRIVATE
    ${KS_FLOAT}
    $<$<COMPILE_LANGUAGE:CXX>:${KS_WARNINGS} -fexec-charset=GBK -finput-charset=UTF-8>
    $<$<COMPILE_LANGUAGE:C>:-Wall -fexec-charset=GBK -finput-charset=UTF-8>)
  target_compile_definitions(${target} PRIVATE
    WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800 NOMINMAX STRICT)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The .cpp files of the calling folder, with its sub-folders when RECURSE is given.
macro(ks_glob_sources out recurse)
  if(${recurse})
    file(GLOB_RECURSE ${out} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB ${out} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
endmacro()

# A static library made of every .cpp file of the calling folder.
# ks_library(name [RECURSE] [DEPS lib ...] [SYSLIBS lib ...])
function(ks_library name)
  cmake_parse_arguments(A "RECURSE" "" "DEPS;SYSLIBS" ${ARGN})
  ks_glob_sources(srcs A_RECURSE)
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  ks_target_options(${name})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_SYSLIBS})
endfunction()

# One test executable made of every .cpp file of the calling folder, run by ctest under Wine.
# ks_test(name [RECURSE] [DEPS lib ...] [TIMEOUT s])
function(ks_test name)
  cmake_parse_arguments(A "RECURSE" "TIMEOUT" "DEPS" ${ARGN})
  ks_glob_sources(srcs A_RECURSE)
  # A sub-folder with a CMakeLists.txt of its own makes a test executable of its own.
  if(A_RECURSE)
    file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    foreach(list_file ${own_lists})
      get_filename_component(sub ${list_file} DIRECTORY)
      list(FILTER srcs EXCLUDE REGEX "^${sub}/")
    endforeach()
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  ks_target_options(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} ks_testmain)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 180)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  # A crashing program in the test prefix can end with exit code 0 (no debugger is attached), so
  # the exit code alone can't be trusted: a run passes only when GoogleTest's closing summary was
  # printed and no test failed.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT}
    ENVIRONMENT "KS_BUILD_DIR=${PROJECT_BINARY_DIR}"
    PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests?\\."
    FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
endfunction()
