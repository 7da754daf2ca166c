# Test helpers shared by every folder.  Test names are given without the
# configuration's prefix (PROJECT_TEST_PREFIX: the presets give native,
# asan, mingw, fuzz), which the helpers put before them, so that one CTest
# run over all the build configurations tells them apart.  PROPERTIES are
# set on the test (on each discovered GoogleTest case).
#
#   project_add_gtest(NAME <target> SOURCES <files...> [LIBS <libs...>] [PROPERTIES ...])
#       a GoogleTest program and its tests
#   project_add_test(NAME <name> COMMAND <command...> [WORKING_DIRECTORY <dir>]
#                    [PROPERTIES ...])
#       any other test
#   project_add_valgrind_test(NAME <name> COMMAND <program> <args...>
#                             [WORKING_DIRECTORY <dir>] [PROPERTIES ...])
#       the command under valgrind's memcheck (errors and leaks fail it);
#       native builds without sanitizers only
#   project_add_fuzzer(NAME <test> TARGET <program> SOURCES <files...> [LIBS <libs...>]
#                      [SEED_PROGRAM <program>] [SEED_FILES <files...>]
#                      [SEED_DIRS <folders...>] [RSS_LIMIT_MB <n>] [MALLOC_LIMIT_MB <n>])
#       a libFuzzer program and its test <test>, a 30-second run (fuzz build
#       only) on its corpus, the build folder's <test>_corpus: SEED_PROGRAM
#       writes seeds there ("<program> <folder>"), SEED_FILES are copied
#       there, the fuzzer adds what it finds there; SEED_DIRS are read too.
#       Memory: 1024 MB resident and 64 MB an allocation unless given.
#   project_test_program(<variable> <program> <Debian package> <tests>)
#   project_test_missing(<what is missing> <tests>)
#       a program that <tests> need, and what to do when it or something
#       else they need is missing: with PROJECT_REQUIRE_EVERY_TEST (set by
#       the presets) configuring fails and names it; without, the tests are
#       left out with a warning that says so.  With it, every test also has
#       REQUIRE_EVERY_TEST=1 in its environment, and the test scripts fail a
#       case that cannot run here (no strace, say) instead of skipping it.
#
# The fuzz build runs fuzzers and nothing else.  Natively the GoogleTest
# cases are discovered one by one.  In the 32-bit Windows cross build each
# test program is one CTest test run under Wine, and every test runs in the
# build's Wine session: the test "wine_session_start" makes a fresh Wine
# prefix and an Xvfb display for them, and "wine_session_stop" ends exactly
# what it started.

set(PROJECT_TEST_PREFIX "" CACHE STRING "Prefix of every test name")
set(project_test_prefix "")
if(PROJECT_TEST_PREFIX)
  set(project_test_prefix "${PROJECT_TEST_PREFIX}.")
endif()
option(PROJECT_REQUIRE_EVERY_TEST
       "Fail when a tool or file system feature that a test needs is missing, instead of leaving the test out"
       OFF)

function(project_test_missing missing tests)
  if(PROJECT_REQUIRE_EVERY_TEST)
    message(FATAL_ERROR "${missing}, and PROJECT_REQUIRE_EVERY_TEST asks for "
                        "every test: ${tests} would be left out.")
  else()
    message(WARNING "${missing}: leaving out ${tests}.")
  endif()
endfunction()

function(project_test_program variable program package tests)
  find_program(${variable} ${program})
  if(NOT ${variable})
    project_test_missing("${program} is not installed (Debian package ${package})" "${tests}")
  endif()
endfunction()

# The real SDTS transfer that the real-data tests read.
set(PROJECT_HAVE_REAL_DATA OFF)
if(EXISTS ${PROJECT_REAL_DATA_DIR}/BD01XREF.DDF)
  set(PROJECT_HAVE_REAL_DATA ON)
elseif(BUILD_TESTING)
  project_test_missing("PROJECT_REAL_DATA_DIR (${PROJECT_REAL_DATA_DIR}) holds no BD01XREF.DDF"
    "the reader's and ddfdump's real-data tests and the fuzzer's real seeds")
endif()

# The test NAME with what every test of this configuration gets.
# OUTSIDE_SESSION: a test of the cross build that runs without its Wine session.
function(project_register_test name)
  cmake_parse_arguments(PARSE_ARGV 1 T "OUTSIDE_SESSION" "WORKING_DIRECTORY" "COMMAND;PROPERTIES")
  if(NOT BUILD_TESTING)
    return()
  endif()
  set(name ${project_test_prefix}${name})
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${name} COMMAND ${T_COMMAND} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  if(PROJECT_REQUIRE_EVERY_TEST)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT REQUIRE_EVERY_TEST=1)
  endif()
  if(CMAKE_CROSSCOMPILING AND NOT T_OUTSIDE_SESSION)
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED wine)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "WINE_SESSION_DIR=${WINE_SESSION_DIR}")
  endif()
  if(T_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${T_PROPERTIES})
  endif()
endfunction()

function(project_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 T "" "NAME" "")
  if(NOT BUILD_FUZZERS)
    project_register_test(${T_NAME} ${T_UNPARSED_ARGUMENTS})
  endif()
endfunction()

function(project_add_fuzzer)
  cmake_parse_arguments(PARSE_ARGV 0 T "" "NAME;TARGET;SEED_PROGRAM;RSS_LIMIT_MB;MALLOC_LIMIT_MB"
                        "SOURCES;LIBS;SEED_FILES;SEED_DIRS")
  add_executable(${T_TARGET} ${T_SOURCES})
  target_link_libraries(${T_TARGET} PRIVATE ${T_LIBS})
  target_link_options(${T_TARGET} PRIVATE -fsanitize=fuzzer)

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(seeding)
  if(T_SEED_PROGRAM)
    list(APPEND seeding COMMAND ${T_SEED_PROGRAM} ${corpus})
  endif()
  if(T_SEED_FILES)
    list(APPEND seeding COMMAND ${CMAKE_COMMAND} -E copy ${T_SEED_FILES} ${corpus})
  endif()
  if(seeding)
    add_custom_command(OUTPUT ${corpus}.seeded ${seeding}
      COMMAND ${CMAKE_COMMAND} -E touch ${corpus}.seeded
      DEPENDS ${T_SEED_PROGRAM} ${T_SEED_FILES}
      COMMENT "Seed corpus of ${T_TARGET}")
    add_custom_target(${T_TARGET}_corpus ALL DEPENDS ${corpus}.seeded)
  endif()

  if(NOT T_RSS_LIMIT_MB)
    set(T_RSS_LIMIT_MB 1024)
  endif()
  if(NOT T_MALLOC_LIMIT_MB)
    set(T_MALLOC_LIMIT_MB 64)
  endif()
  project_register_test(${T_NAME}
    COMMAND ${T_TARGET} -max_total_time=30 -timeout=10 -rss_limit_mb=${T_RSS_LIMIT_MB}
            -malloc_limit_mb=${T_MALLOC_LIMIT_MB} -print_final_stats=1 ${corpus} ${T_SEED_DIRS})
endfunction()

if(NOT BUILD_TESTING)
  function(project_add_gtest)
  endfunction()
  function(project_add_valgrind_test)
  endfunction()
  return()
endif()

if(CMAKE_CROSSCOMPILING)
  # Debian's googletest package ships its sources; build them for the target.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(PROJECT_GTEST_LIBS gtest gtest_main)

  set(WINE_SESSION_DIR ${CMAKE_BINARY_DIR}/wine-session)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in
                 ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

  set(session ${CMAKE_SOURCE_DIR}/tests/wine/wine-session.sh)
  project_register_test(wine_session_start OUTSIDE_SESSION
                        COMMAND ${session} start ${WINE_SESSION_DIR}
                        PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
  project_register_test(wine_session_stop OUTSIDE_SESSION
                        COMMAND ${session} stop ${WINE_SESSION_DIR}
                        PROPERTIES FIXTURES_CLEANUP wine)

  if(NOT PROJECT_NATIVE_BUILD_DIR)
    project_test_missing("PROJECT_NATIVE_BUILD_DIR is not set"
      "the tests that compare the Windows programs with the native ones")
  endif()
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  set(PROJECT_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

set(PROJECT_VALGRIND_TESTS OFF)
if(NOT CMAKE_CROSSCOMPILING AND NOT ENABLE_SANITIZERS AND NOT BUILD_FUZZERS)
  project_test_program(VALGRIND_PROGRAM valgrind valgrind "the valgrind tests")
  if(VALGRIND_PROGRAM)
    set(PROJECT_VALGRIND_TESTS ON)
  endif()
endif()

function(project_add_valgrind_test)
  cmake_parse_arguments(PARSE_ARGV 0 T "" "NAME;WORKING_DIRECTORY" "COMMAND;PROPERTIES")
  if(NOT PROJECT_VALGRIND_TESTS)
    return()
  endif()
  list(POP_FRONT T_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  project_register_test(${T_NAME}
    COMMAND ${VALGRIND_PROGRAM} --quiet --error-exitcode=99 --leak-check=full
            --errors-for-leak-kinds=definite,indirect ${program} ${T_COMMAND}
    WORKING_DIRECTORY "${T_WORKING_DIRECTORY}" PROPERTIES ${T_PROPERTIES})
endfunction()

function(project_add_gtest)
  cmake_parse_arguments(PARSE_ARGV 0 T "" "NAME" "SOURCES;LIBS;PROPERTIES")
  if(BUILD_FUZZERS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${PROJECT_GTEST_LIBS})
  if(CMAKE_CROSSCOMPILING)
    project_register_test(${T_NAME} COMMAND ${T_NAME} PROPERTIES ${T_PROPERTIES})
  else()
    gtest_discover_tests(${T_NAME} TEST_PREFIX "${project_test_prefix}" DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         PROPERTIES ${T_PROPERTIES})
  endif()
endfunction()
