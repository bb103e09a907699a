# Tests run inside the simulated device: a private sandbox with a fake
# device tree, so nothing they do reaches the host's /mnt, /sys or /tmp.
set(ZORVIK_DEVSIM_RUN "${CMAKE_SOURCE_DIR}/devsim/run")
set(ZORVIK_STAGE_DIR "${CMAKE_BINARY_DIR}/stage" CACHE PATH "install tree the simulated device mounts")
# How many times longer a test may take when a build for another
# architecture runs it under an emulator: its ctest timeout here, and every
# wait of the test kit (devsim::slowdown(), which devsim_testkit is given).
set(ZORVIK_EMULATION_SLOWDOWN 3)

# The device sees the source tree at /run/devsim/source and the build tree
# at /run/devsim/build (devsim/run binds them there), wherever they lie on
# the host: paths compiled into a test are the device's, so that a
# checkout under /tmp or /var shows in none of the device's own folders.
set(ZORVIK_DEVICE_SOURCE_DIR /run/devsim/source)
set(ZORVIK_DEVICE_BINARY_DIR /run/devsim/build)

# zorvik_device_path(<var> <path>): a path of the build or source tree as a
# test in the device sees it.
function(zorvik_device_path var path)
  foreach(tree BINARY SOURCE)  # the build tree may lie inside the source tree
    set(host "${CMAKE_${tree}_DIR}")
    string(LENGTH "${host}" length)
    string(SUBSTRING "${path}/" 0 ${length} head)
    string(SUBSTRING "${path}/" ${length} 1 after)
    if(head STREQUAL host AND after STREQUAL "/")
      string(SUBSTRING "${path}" ${length} -1 rest)
      set(${var} "${ZORVIK_DEVICE_${tree}_DIR}${rest}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "zorvik_device_path: ${path} lies in neither the source nor the build tree")
endfunction()

# zorvik_test_target_path(<test> <macro> <target>): the test knows the file of a
# target of the build tree (a demo program, a library to load) by <macro>, a
# string of its path in the device, and is built after it.
function(zorvik_test_target_path test macro target)
  target_compile_definitions(${test} PRIVATE
    ${macro}="${ZORVIK_DEVICE_BINARY_DIR}/$<PATH:RELATIVE_PATH,$<TARGET_FILE:${target}>,${CMAKE_BINARY_DIR}>")
  add_dependencies(${test} ${target})
endfunction()

# zorvik_add_test(<name> SOURCES ... [LIBS ...] [DEVSIM_ARGS ...] [ARGS ...]
#                 [TIMEOUT seconds] [COST seconds] [LABELS ...] [NO_GTEST_MAIN] [THREADS])
# Builds a GoogleTest binary and registers it with CTest, run through
# devsim/run. THREADS marks tests that the ThreadSanitizer pass runs.
# COST, for the long programs, is about their seconds in the aarch64 pass,
# the slowest: ctest starts the costliest first, so a long one started last
# does not set a pass's end. A build without ctest's cost data of its own
# (CI's clean clone) has only these to go by.
function(zorvik_add_test name)
  cmake_parse_arguments(T "NO_GTEST_MAIN;THREADS" "TIMEOUT;COST"
                        "SOURCES;LIBS;DEVSIM_ARGS;ARGS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NO_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Threads::Threads)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  endif()
  target_compile_definitions(${name} PRIVATE
    ZORVIK_SOURCE_DIR="${ZORVIK_DEVICE_SOURCE_DIR}" ZORVIK_BINARY_DIR="${ZORVIK_DEVICE_BINARY_DIR}")
  add_test(NAME ${name}
           COMMAND ${ZORVIK_DEVSIM_RUN} --stage ${ZORVIK_STAGE_DIR} --build ${CMAKE_BINARY_DIR} ${T_DEVSIM_ARGS}
                   -- $<TARGET_FILE:${name}> ${T_ARGS})
  set(labels ${T_LABELS})
  if(T_THREADS)
    list(APPEND labels threads)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # A timeout is there to stop a hung test; a build for another architecture
  # runs its tests under an emulator several times slower.
  if(CMAKE_CROSSCOMPILING)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * ${ZORVIK_EMULATION_SLOWDOWN}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} LABELS "${labels}")
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
  endif()
endfunction()
