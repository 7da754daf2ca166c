# The reusable controls of Brenvik's dialog: the extended list control
# (ListCtrlEx), its column drag header (DragHeaderCtrl) and the dialog
# layout manager (DialogLayout).
#
# simulator_controls_logic: their window-free logic (sort comparisons and
# the sort itself over a list model, column relocation, the drag header's
# arithmetic, the layout rules over a window-operations interface), built
# natively too so that it is tested without windows.
# simulator_controls: the controls themselves, Windows only.
set(controls_dir ${CMAKE_CURRENT_LIST_DIR})

add_library(simulator_controls_logic STATIC
  ${controls_dir}/ColumnRelocation.cpp
  ${controls_dir}/DialogLayout.cpp
  ${controls_dir}/DragHeaderLogic.cpp
  ${controls_dir}/ListCtrlExSort.cpp)
target_include_directories(simulator_controls_logic PUBLIC ${controls_dir})
target_link_libraries(simulator_controls_logic PUBLIC platform_core)

if(WIN32)
  add_library(simulator_controls STATIC
    ${controls_dir}/DialogLayoutWindows.cpp
    ${controls_dir}/DragHeaderCtrl.cpp
    ${controls_dir}/ListCtrlEx.cpp)
  target_link_libraries(simulator_controls PUBLIC simulator_controls_logic platform_ui)
endif()

# Tests of the window-free logic (natively, and under Wine in the cross build).
set(controls_test_libs simulator_controls_logic)
if(WIN32)
  list(APPEND controls_test_libs simulator_controls)
endif()
foreach(test ListCtrlExSortTest ColumnRelocationTest DragHeaderLogicTest DialogLayoutTest)
  project_add_gtest(NAME ${test} SOURCES ${controls_dir}/tests/${test}.cpp LIBS ${controls_test_libs})
endforeach()

# The controls on real windows (in-process, under Wine).
if(WIN32)
  foreach(test ListCtrlExWindowTest DragHeaderCtrlTest)
    project_add_gtest(NAME ${test} SOURCES ${controls_dir}/tests/${test}.cpp LIBS simulator_controls
                      PROPERTIES RESOURCE_LOCK xvfb)
  endforeach()
endif()
