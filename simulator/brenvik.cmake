# Brenvik.exe: the dialog program, a 32-bit Windows executable (mingw build
# only).  Its code is an object library, so that the test build in
# tests/brenvik links exactly the same objects with a probe added; an object
# library also keeps the global application object, which nothing refers to
# by name, in every program built from it.
# brenvik_fill: the filling of the log list from the logs table, window-free
# and built natively too, so that it is tested without windows.
add_library(brenvik_fill STATIC ${CMAKE_CURRENT_LIST_DIR}/LogListFill.cpp)
target_include_directories(brenvik_fill PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brenvik_fill PUBLIC tables)
project_add_gtest(NAME LogListFillTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/LogListFillTest.cpp
                  LIBS brenvik_fill)
if(TARGET LogListFillTest)   # the builds that have the test program
  target_include_directories(LogListFillTest PRIVATE ${CMAKE_SOURCE_DIR}/tables/tests)
endif()

if(WIN32)
  add_library(brenvik_program OBJECT
    ${CMAKE_CURRENT_LIST_DIR}/BrenvikApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BrenvikDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TaskButton.cpp)
  target_include_directories(brenvik_program PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(brenvik_program PUBLIC simulator_controls brenvik_fill)

  add_executable(Brenvik WIN32 ${CMAKE_CURRENT_LIST_DIR}/Brenvik.rc)
  target_link_libraries(Brenvik PRIVATE brenvik_program)
endif()
