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
# Each carries LICENSE; the Linux ones are reproducible, byte for byte.

# The fuzz build holds fuzz targets only: nothing to install.
if(BUILD_FUZZERS)
  return()
endif()

include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)

# The project as the package's maintainer: a role, not a person.
set(PROJECT_MAINTAINER "torvelin developers <developers@torvelin.org>")
# The Debian revision: the package's version is <version>-<revision>.
set(debian_revision 1)

set(package_staging ${CMAKE_BINARY_DIR}/package)
set(sample_transfer ${CMAKE_SOURCE_DIR}/samples/dem-transfer)
file(GLOB sample_modules RELATIVE ${sample_transfer} ${sample_transfer}/*.DDF)
list(SORT sample_modules)
list(TRANSFORM sample_modules PREPEND ${sample_transfer}/ OUTPUT_VARIABLE module_paths)

# with_crlf(TEXT OUTPUT): TEXT written to OUTPUT with the CR LF line ends
# that Notepad expects.
function(with_crlf text output)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output} "${text}")
endfunction()

if(WIN32)
  # The zip: the programs at the top, the sample data beside them, and a
  # README.txt and LICENSE.txt for Windows' own editors.
  install(TARGETS torvelin torvelin-dos ddfdump Brenvik RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/samples/logsDB3.dbf DESTINATION .)
  install(FILES ${module_paths} DESTINATION dem-transfer)

  file(READ ${CMAKE_CURRENT_LIST_DIR}/windows-README.txt.in readme)
  string(CONFIGURE "${readme}" readme @ONLY)
  with_crlf("${readme}" ${package_staging}/README.txt)
  read_tracked_text(${CMAKE_SOURCE_DIR}/LICENSE license)
  with_crlf("${license}" ${package_staging}/LICENSE.txt)
  install(FILES ${package_staging}/README.txt ${package_staging}/LICENSE.txt DESTINATION .)
else()
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/torvelin)
  install(TARGETS torvelin torvelin-dos ddfdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Strip leaves the compiler's version notes (.comment) in; nothing reads
  # them at run time.
  if(CMAKE_OBJCOPY)
    foreach(program torvelin torvelin-dos ddfdump)
      install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
        COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
  endif()

  # gzip_files(RESULT FILE...): FILE.gz beside each FILE, made at build time
  # with no name or time stamp in it, so that two builds give the same bytes.
  function(gzip_files result)
    set(outputs)
    foreach(file ${ARGN})
      get_filename_component(name ${file} NAME)
      get_filename_component(dir ${file} DIRECTORY)
      add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9nkf ${name}
        WORKING_DIRECTORY ${dir}
        DEPENDS ${file}
        COMMENT "Compressing ${name}")
      list(APPEND outputs ${file}.gz)
    endforeach()
    set(${result} ${outputs} PARENT_SCOPE)
  endfunction()

  # Manual pages, compressed as Debian keeps them.  torvelin-dos shares
  # torvelin's page.
  configure_file(${CMAKE_SOURCE_DIR}/converter/torvelin.1 ${package_staging}/torvelin.1 @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/tools/ddfdump.1 ${package_staging}/ddfdump.1 @ONLY)
  file(WRITE ${package_staging}/torvelin-dos.1 ".so man1/torvelin.1\n")
  gzip_files(man_pages ${package_staging}/torvelin.1 ${package_staging}/ddfdump.1
             ${package_staging}/torvelin-dos.1)

  # The licence and the changelogs where Debian looks for them.
  debian_copyright(${package_staging}/copyright)
  debian_changelogs(${PROJECT_VERSION} ${debian_revision} "${PROJECT_MAINTAINER}"
                    ${package_staging}/changelog ${package_staging}/changelog.Debian
                    changelog_epoch)
  gzip_files(changelogs ${package_staging}/changelog ${package_staging}/changelog.Debian)

  # The sample transfer also as the kind of archive the transfers were
  # published in, for "torvelin ARCHIVE"; with fixed names, owner, mode and
  # time, so that two builds give the same bytes.
  set(sample_archive ${package_staging}/4711.DEM.SDTS.TAR.GZ)
  add_custom_command(OUTPUT ${sample_archive}
    COMMAND tar --create --format=gnu --sort=name --owner=0 --group=0 --numeric-owner
            --mode=u=rw,go=r --mtime=@0 "--use-compress-program=gzip -9n"
            --file=${sample_archive} -- ${sample_modules}
    WORKING_DIRECTORY ${sample_transfer}
    DEPENDS ${module_paths}
    COMMENT "Sample transfer archive 4711.DEM.SDTS.TAR.GZ"
    VERBATIM)
  # What one kind of package alone holds (see CPackProject.cmake.in).
  configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${package_staging}/tgz-top/LICENSE COPYONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/torvelin.lintian-overrides
                 ${package_staging}/deb-top/usr/share/lintian/overrides/torvelin COPYONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackProject.cmake.in
                 ${package_staging}/CPackProject.cmake @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${package_staging}/CPackProject.cmake)
  add_custom_target(package_files ALL DEPENDS ${man_pages} ${changelogs} ${sample_archive})

  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${package_staging}/copyright ${changelogs}
          DESTINATION ${doc_dir})
  # The folder notes of the programs the package holds, at the places
  # README.md links to.
  foreach(dir converter iso8211)
    install(FILES ${CMAKE_SOURCE_DIR}/${dir}/README.md DESTINATION ${doc_dir}/${dir})
  endforeach()
  install(FILES ${module_paths} DESTINATION ${doc_dir}/examples/dem-transfer)
  install(FILES ${sample_archive} DESTINATION ${doc_dir}/examples)
endif()

set(CPACK_PACKAGE_NAME torvelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The torvelin developers")
set(CPACK_PACKAGE_CONTACT "${PROJECT_MAINTAINER}")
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
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${debian_revision})
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  # dpkg-shlibdeps names exactly the libraries the programs link: libc and
  # libstdc++ (with libgcc).  libarchive is loaded by archive runs only, so
  # it is named here.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libarchive13")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"torvelin turns one SDTS elevation transfer (the ISO 8211 .DDF modules of a
digital elevation model, as a folder or as its published .tar.gz archive)
into one file in the USGS DEM format. torvelin-dos is the same program with
the DOS build's behaviour. ddfdump prints what the ISO 8211 reader delivers
for one file.")
endif()
include(CPack)
