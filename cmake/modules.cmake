# The build is three layers of code, each one set of object files made from every source found
# under its folders, and a fixed few test binaries whose number does not grow with the game:
#
#   qv_runtime   runtime/platform and runtime/scene: links and tests without the game
#   qv_objects   game/objects, the object types, and each subsystem's animation rows
#                (game/**/*_animations.cpp): all the content writers need of the game
#   qv_game      every other folder under game/ (a new subsystem folder needs no CMake edit)
#   qv_formats   tools/content's writers of the runtime's own formats (pack, sounds, shaders,
#                hashtable and array files): the runtime's tests use them
#   qv_content   the rest of tools/content: the game's content file, demo content and its files
#
#   qv_runtime_test  runtime/**/*_test.cpp
#   qv_game_test     game/**/*_test.cpp with the event-code fixture (game/kit/testing)
#   qv_tools_test    tools/**/*_test.cpp
#
# Object libraries rather than archives: every object file is linked, so code that registers
# itself from a static initialiser is never dropped, and the game's folders may call each other
# both ways without a rescanned link group. CTest runs each test binary in a few shuffled shards.

# qv_sources(<out> <folder>...): the .cpp and .c files under the folders, without tests, test
# support (testing/ folders) and program entries (main.cpp).
function(qv_sources out)
  set(found "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    list(APPEND found ${srcs})
  endforeach()
  list(FILTER found EXCLUDE REGEX "_test\\.cpp$")
  list(FILTER found EXCLUDE REGEX "/testing/")
  list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# qv_tests(<out> <folder>...): the *_test.cpp files under the folders.
function(qv_tests out)
  set(found "")
  foreach(folder ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*_test.cpp)
    list(APPEND found ${srcs})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# qv_layer(<name> SOURCES <file>... [PCH <header>...]): one object library.
function(qv_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PCH" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC qv_deps)
  if(ARG_PCH AND QV_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
endfunction()

# The entry of every test binary, and the file that tells the tests where the sources are.
add_library(qv_test_main OBJECT ${CMAKE_SOURCE_DIR}/runtime/testing/test_main.cpp)
target_link_libraries(qv_test_main PUBLIC qv_deps GTest::gtest)
file(WRITE ${CMAKE_BINARY_DIR}/source-folder.txt "${CMAKE_SOURCE_DIR}\n")

# CTest runs each test binary in QV_TEST_SHARDS processes (one shard per processor by default,
# the cases split by their measured times), every shard in a shuffled order (cmake/test-shard): a
# process per case would cost its start-up and a fresh Level for every case, and running many
# cases in one process checks on every run that no case leaves state behind for the next.
cmake_host_system_information(RESULT qv_processors QUERY NUMBER_OF_LOGICAL_CORES)
set(QV_TEST_SHARDS ${qv_processors} CACHE STRING "CTest entries (processes) per test binary, at least")
option(QV_UNITY_TESTS "Compile the test binaries' files in batches, a batch one unit" ON)
set(QV_UNITY_BATCH 16 CACHE STRING "Test files in one unit of a test binary's unity build")
set(QV_SHARD_SECONDS 40 CACHE STRING "Measured seconds of cases a shard holds at most, for the binaries with more")

# qv_test_binary(<name> SOURCES <file>... LINK <target>... [PCH <header>...] [OWN_ENTRIES <pattern>]
#                [CHAINS "<fixture>|<first case>|<case>..."...]):
# one test binary, run by CTest in shards. The cases whose full names match OWN_ENTRIES (a
# GoogleTest pattern: the cases that start the game binary) get one CTest entry each instead, with
# a timeout that a loaded machine does not reach (listed when CTest runs, so building never has to
# start the binary). The cases of each chain of CHAINS are own entries chained by a CTest fixture:
# the first one sets it up (a run that saves by playing), and each other runs after it has passed,
# from what it saved; run alone, CTest brings the first one in. A case may continue one chain and
# begin the next (a fight split at the checkpoint it saves halfway).
function(qv_test_binary name)
  cmake_parse_arguments(ARG "" "OWN_ENTRIES" "SOURCES;LINK;PCH;CHAINS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # A position-dependent binary needs no relocation work at start (half the start-up cost of a
  # large sanitized test binary, paid by every shard and every case run alone).
  target_link_options(${name} PRIVATE -no-pie)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} qv_test_main qv_deps GTest::gtest GTest::gmock)
  # A test binary compiles its test files in batches, each batch one unit: the per-file start-up
  # of a test file (the precompiled headers, GoogleTest's and the fixture's templates) was most of
  # its compile work. Each test file keeps its cases in a namespace named after it.
  if(QV_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
  endif()
  # The cases and their checks are not what the sanitizers are for: the code they call is
  # instrumented in its own layer, and the binary still links the sanitizers' runtime.
  if(QV_SANITIZE AND NOT QV_SANITIZE_TESTS)
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
  endif()
  if(ARG_PCH AND QV_PCH)
    target_precompile_headers(${name} PRIVATE ${ARG_PCH})
  endif()
  # The shards split the cases by their last measured times (cmake/test-case-times.txt), so each
  # shard is about a share of the binary's total: CTest is told it, and starts the longest entries
  # first even on a machine that has no timings of its own yet. A binary has a shard per processor
  # and more when its cases would make a shard longer than QV_SHARD_SECONDS, so that no entry
  # outgrows the test phase's budget per entry (scripts/test) and the last ones end together.
  set(times_file ${CMAKE_SOURCE_DIR}/cmake/test-case-times.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${times_file})
  file(STRINGS ${times_file} case_times REGEX "^${name} ")
  set(total_ms 0)
  foreach(line IN LISTS case_times)
    string(REGEX MATCH "[0-9]+$" ms "${line}")
    math(EXPR total_ms "${total_ms} + ${ms}")
  endforeach()
  set(shards ${QV_TEST_SHARDS})
  math(EXPR by_time "(${total_ms} / 1000 + ${QV_SHARD_SECONDS} - 1) / ${QV_SHARD_SECONDS}")
  if(by_time GREATER shards)
    set(shards ${by_time})
  endif()
  math(EXPR shard_seconds "${total_ms} / 1000 / ${shards} + 1")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR shown "${index} + 1")
    add_test(NAME ${name}/${shown}-of-${shards}
             COMMAND ${CMAKE_SOURCE_DIR}/cmake/test-shard $<TARGET_FILE:${name}> ${index} ${shards} ${ARG_OWN_ENTRIES}
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name}/${shown}-of-${shards} PROPERTIES TIMEOUT 3600 COST ${shard_seconds})
  endforeach()
  if(ARG_OWN_ENTRIES)
    set(chained "")
    foreach(chain IN LISTS ARG_CHAINS)
      string(REPLACE "|" ";" cases "${chain}")
      list(POP_FRONT cases fixture)
      foreach(case IN LISTS cases)
        # A case that continues one chain may set up the next (it saves again by playing).
        if(NOT case IN_LIST chained)
          add_test(NAME ${case} COMMAND $<TARGET_FILE:${name}> --gtest_filter=${case} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
          set_tests_properties(${case} PROPERTIES TIMEOUT 1800)
          list(APPEND chained ${case})
        endif()
      endforeach()
      list(POP_FRONT cases first)
      set_property(TEST ${first} APPEND PROPERTY FIXTURES_SETUP ${fixture})
      if(cases)
        set_property(TEST ${cases} APPEND PROPERTY FIXTURES_REQUIRED ${fixture})
      endif()
    endforeach()
    set(discovered ${ARG_OWN_ENTRIES})
    if(chained)
      list(JOIN chained ":" excluded)
      set(discovered "${ARG_OWN_ENTRIES}-${excluded}")
    endif()
    gtest_discover_tests(${name}
      TEST_FILTER ${discovered}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 1800)
  endif()
endfunction()
