# Test helpers shared by every folder.
#
#   project_add_gtest(NAME <target> SOURCES <files...> [LIBS <libs...>])
#       a GoogleTest program and its tests
#   project_add_test(NAME <name> [FUZZ] COMMAND <command...> [add_test args])
#       any other test; the name gets the configuration's prefix.  FUZZ tests
#       are registered only in the fuzz build (BUILD_FUZZERS), all others
#       only outside it: the fuzz build runs fuzzers and nothing else.
#   project_add_valgrind_test(NAME <name> COMMAND <program> <args...>)
#       the command under valgrind's memcheck (errors and leaks fail it);
#       registered in native builds without sanitizers only
#   project_wine_test(<name>)
#       marks a test that needs the Wine session (no-op natively)
#
# PROJECT_TEST_PREFIX (set by scripts/test.sh: native, asan, mingw, fuzz)
# is put before every test name, so that one CTest run over all the build
# configurations tells them apart.
#
# Natively the GoogleTest cases are discovered one by one.  In the 32-bit
# Windows cross build each test program is one CTest test run under Wine;
# the test "wine_session_start" makes a fresh Wine prefix and an Xvfb display
# for them, and "wine_session_stop" ends exactly what it started.

set(PROJECT_TEST_PREFIX "" CACHE STRING "Prefix of every test name")
if(PROJECT_TEST_PREFIX)
  set(PROJECT_TEST_PREFIX_DOT "${PROJECT_TEST_PREFIX}.")
else()
  set(PROJECT_TEST_PREFIX_DOT "")
endif()

if(NOT BUILD_TESTING)
  function(project_add_gtest)
  endfunction()
  function(project_add_test)
  endfunction()
  function(project_wine_test)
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

  enable_testing()
  add_test(NAME ${PROJECT_TEST_PREFIX_DOT}wine_session_start
           COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-session.sh start ${WINE_SESSION_DIR})
  add_test(NAME ${PROJECT_TEST_PREFIX_DOT}wine_session_stop
           COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/wine-session.sh stop ${WINE_SESSION_DIR})
  set_tests_properties(${PROJECT_TEST_PREFIX_DOT}wine_session_start PROPERTIES
                       FIXTURES_SETUP wine TIMEOUT 300)
  set_tests_properties(${PROJECT_TEST_PREFIX_DOT}wine_session_stop PROPERTIES
                       FIXTURES_CLEANUP wine)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  set(PROJECT_GTEST_LIBS GTest::gtest GTest::gtest_main)
endif()

# Marks a test as needing the Wine session (cross build only).
function(project_wine_test name)
  if(CMAKE_CROSSCOMPILING)
    set_property(TEST ${PROJECT_TEST_PREFIX_DOT}${name} APPEND PROPERTY
                 FIXTURES_REQUIRED wine)
    set_property(TEST ${PROJECT_TEST_PREFIX_DOT}${name} APPEND PROPERTY
                 ENVIRONMENT "WINE_SESSION_DIR=${WINE_SESSION_DIR}")
  endif()
endfunction()

function(project_add_test)
  cmake_parse_arguments(T "FUZZ" "NAME" "" ${ARGN})
  if((T_FUZZ AND BUILD_FUZZERS) OR (NOT T_FUZZ AND NOT BUILD_FUZZERS))
    add_test(NAME ${PROJECT_TEST_PREFIX_DOT}${T_NAME} ${T_UNPARSED_ARGUMENTS})
  endif()
endfunction()

find_program(VALGRIND_PROGRAM valgrind)
function(project_add_valgrind_test)
  cmake_parse_arguments(T "" "NAME" "COMMAND" ${ARGN})
  if(VALGRIND_PROGRAM AND NOT CMAKE_CROSSCOMPILING AND NOT ENABLE_SANITIZERS
     AND NOT BUILD_FUZZERS)
    list(POP_FRONT T_COMMAND program)
    if(TARGET ${program})
      set(program $<TARGET_FILE:${program}>)
    endif()
    add_test(NAME ${PROJECT_TEST_PREFIX_DOT}${T_NAME}
             COMMAND ${VALGRIND_PROGRAM} --quiet --error-exitcode=99
                     --leak-check=full --errors-for-leak-kinds=definite,indirect
                     ${program} ${T_COMMAND} ${T_UNPARSED_ARGUMENTS})
  endif()
endfunction()

function(project_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(BUILD_FUZZERS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} ${PROJECT_GTEST_LIBS})
  if(CMAKE_CROSSCOMPILING)
    set(test ${PROJECT_TEST_PREFIX_DOT}${T_NAME})
    add_test(NAME ${test} COMMAND ${T_NAME})
    set_tests_properties(${test} PROPERTIES
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    project_wine_test(${T_NAME})
  else()
    gtest_discover_tests(${T_NAME}
                         TEST_PREFIX "${PROJECT_TEST_PREFIX_DOT}"
                         WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
