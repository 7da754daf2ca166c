# What a release holds, where `cmake --install` puts it, and the packages
# CPack makes of it, one command each (from the top of the repository):
#
#   cpack --config build/native/CPackConfig.cmake -G DEB -B build/packages
#   cpack --config build/native/CPackConfig.cmake -G TGZ -B build/packages
#   cpack --config build/mingw/CPackConfig.cmake -B build/packages
#
# The first two give torvelin_<version>-1_<arch>.deb (Debian 12) and
# torvelin-<version>-linux-<arch>.tar.gz; the last, from the mingw-w64
# build, torvelin-<version>-win32.zip with the four Windows programs.

# The fuzz build holds fuzz targets only: nothing to install.
if(BUILD_FUZZERS)
  return()
endif()

include(GNUInstallDirs)

set(package_staging ${CMAKE_BINARY_DIR}/package)
set(sample_transfer ${CMAKE_SOURCE_DIR}/samples/dem-transfer)
file(GLOB sample_modules RELATIVE ${sample_transfer} ${sample_transfer}/*.DDF)
list(SORT sample_modules)
list(TRANSFORM sample_modules PREPEND ${sample_transfer}/ OUTPUT_VARIABLE module_paths)

if(WIN32)
  # The zip: the programs at the top, the sample data beside them, and a
  # README.txt with the CR LF line ends that Notepad expects.
  install(TARGETS torvelin torvelin-dos ddfdump Brenvik RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/samples/logsDB3.dbf DESTINATION .)
  install(FILES ${module_paths} DESTINATION dem-transfer)

  file(READ ${CMAKE_CURRENT_LIST_DIR}/windows-README.txt.in readme)
  string(CONFIGURE "${readme}" readme @ONLY)
  string(REPLACE "\n" "\r\n" readme "${readme}")
  file(WRITE ${package_staging}/README.txt "${readme}")
  install(FILES ${package_staging}/README.txt DESTINATION .)
else()
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/torvelin)
  install(TARGETS torvelin torvelin-dos ddfdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # Manual pages, compressed as Debian keeps them.  torvelin-dos shares
  # torvelin's page.
  set(man_pages)
  configure_file(${CMAKE_SOURCE_DIR}/converter/torvelin.1 ${package_staging}/torvelin.1 @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/tools/ddfdump.1 ${package_staging}/ddfdump.1 @ONLY)
  file(WRITE ${package_staging}/torvelin-dos.1 ".so man1/torvelin.1\n")
  foreach(page torvelin ddfdump torvelin-dos)
    add_custom_command(OUTPUT ${package_staging}/${page}.1.gz
      COMMAND gzip -9nkf ${page}.1
      WORKING_DIRECTORY ${package_staging}
      DEPENDS ${package_staging}/${page}.1
      COMMENT "Compressing the manual page ${page}.1")
    list(APPEND man_pages ${package_staging}/${page}.1.gz)
  endforeach()

  # The sample transfer also as the kind of archive the transfers were
  # published in, for "torvelin ARCHIVE".
  set(sample_archive ${package_staging}/4711.DEM.SDTS.TAR.GZ)
  add_custom_command(OUTPUT ${sample_archive}
    COMMAND ${CMAKE_COMMAND} -E tar czf ${sample_archive} --format=gnutar
            --mtime=2001-06-12 -- ${sample_modules}
    WORKING_DIRECTORY ${sample_transfer}
    DEPENDS ${module_paths}
    COMMENT "Sample transfer archive 4711.DEM.SDTS.TAR.GZ")
  add_custom_target(package_files ALL DEPENDS ${man_pages} ${sample_archive})

  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${doc_dir})
  # The folder notes that README.md links to, at the same relative places.
  foreach(dir converter iso8211 tables platform simulator)
    install(FILES ${CMAKE_SOURCE_DIR}/${dir}/README.md DESTINATION ${doc_dir}/${dir})
  endforeach()
  install(FILES ${module_paths} DESTINATION ${doc_dir}/samples/dem-transfer)
  install(FILES ${sample_archive} ${CMAKE_SOURCE_DIR}/samples/logsDB3.dbf
          DESTINATION ${doc_dir}/samples)
endif()

set(CPACK_PACKAGE_NAME torvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The torvelin developers")
set(CPACK_PACKAGE_CONTACT "The torvelin developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "SDTS elevation transfer to USGS DEM converter, and an ISO 8211 dump tool")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win32)
else()
  set(CPACK_GENERATOR DEB TGZ)
  string(TOLOWER "linux-${CMAKE_SYSTEM_PROCESSOR}" CPACK_SYSTEM_NAME)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  # dpkg-shlibdeps names exactly the libraries the programs link:
  # libc, libstdc++ (with libgcc) and libarchive.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"torvelin turns one SDTS elevation transfer (the ISO 8211 .DDF modules of a
digital elevation model, as a folder or as its published .tar.gz archive)
into one file in the USGS DEM format. torvelin-dos is the same program with
the DOS build's behaviour. ddfdump prints what the ISO 8211 reader delivers
for one file.")
endif()
include(CPack)
