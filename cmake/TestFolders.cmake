# The folder of the configure preset "all": one CTest run (ctest --preset
# all) over the tests of the build folders in PROJECT_TEST_FOLDERS, which
# lie inside it and are configured and built by their own presets.  A
# folder without tests stops the run, so no configuration is left out.
set(folders "")
foreach(folder IN LISTS PROJECT_TEST_FOLDERS)
  string(APPEND folders " \"${folder}\"")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/test-folders.cmake
"foreach(folder${folders})
  if(NOT EXISTS \"\${CMAKE_CURRENT_LIST_DIR}/\${folder}/CTestTestfile.cmake\")
    message(FATAL_ERROR \"\${CMAKE_CURRENT_LIST_DIR}/\${folder} holds no tests: \"
                        \"configure and build it first (cmake --preset \${folder}, \"
                        \"cmake --build --preset \${folder})\")
  endif()
endforeach()
subdirs(${folders})
")
set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES ${CMAKE_BINARY_DIR}/test-folders.cmake)
enable_testing()
