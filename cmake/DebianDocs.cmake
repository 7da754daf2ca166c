# The copyright file and the changelogs that a Debian package carries in
# /usr/share/doc/<package>/, made from LICENSE and CHANGELOG at the top of
# the repository, so that each text is kept in one place.

# read_tracked_text(FILE VARIABLE): FILE's text, and a new configure run
# whenever FILE changes (the zip's LICENSE.txt uses it too).
function(read_tracked_text file variable)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# debian_copyright(OUTPUT): LICENSE in Debian's machine-readable copyright
# format.  Its "Copyright (c) ..." line gives the Copyright field, and the
# text after that line, indented by one space with "." for blank lines, is
# the licence text.
function(debian_copyright output)
  read_tracked_text(${PROJECT_SOURCE_DIR}/LICENSE license)
  if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
    message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the licence text")
  endif()
  set(holders ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" text)
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n" "\n " text "${text}")
  file(WRITE ${output}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: torvelin

Files: *
Copyright: ${holders}
License: Expat
 ${text}
")
endfunction()

# debian_changelogs(VERSION REVISION MAINTAINER UPSTREAM_OUTPUT DEBIAN_OUTPUT
#                   EPOCH_VARIABLE):
# CHANGELOG as it stands (the upstream changelog), and its entries in
# Debian's changelog format, each with the package's REVISION; the newest
# entry's date, in seconds since 1970, goes into EPOCH_VARIABLE.  An entry
# is a line "VERSION (DATE)" with an RFC 5322 date, a blank line and its
# points; the newest comes first and must be VERSION, so that no release
# goes out without its entry.
function(debian_changelogs version revision maintainer upstream_output debian_output
                           epoch_variable)
  read_tracked_text(${PROJECT_SOURCE_DIR}/CHANGELOG changes)
  if(NOT changes MATCHES "^([^ \n]+) \\(")
    message(FATAL_ERROR "CHANGELOG does not begin with a line \"VERSION (DATE)\"")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL version)
    message(FATAL_ERROR "the newest entry of CHANGELOG is ${CMAKE_MATCH_1}, not ${version}")
  endif()

  # Line by line: each heading closes the entry before it with its trailer.
  set(debian "")
  set(date "")
  set(rest "${changes}")
  while(NOT rest STREQUAL "")
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      set(line "${rest}")
      set(rest "")
    else()
      string(SUBSTRING "${rest}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
    endif()
    if(line MATCHES "^([^ ]+) \\(([^)]+)\\)$")
      if(date)
        string(STRIP "${debian}" debian)
        string(APPEND debian "\n\n -- ${maintainer}  ${date}\n\n")
      endif()
      string(APPEND debian "torvelin (${CMAKE_MATCH_1}-${revision}) unstable; urgency=medium\n")
      set(date "${CMAKE_MATCH_2}")
      if(NOT DEFINED newest_date)
        set(newest_date "${date}")
      endif()
    else()
      string(APPEND debian "${line}\n")
    endif()
  endwhile()
  string(STRIP "${debian}" debian)
  string(APPEND debian "\n\n -- ${maintainer}  ${date}\n")

  execute_process(COMMAND date -u -d "${newest_date}" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "CHANGELOG: \"${newest_date}\" is not a date")
  endif()
  set(${epoch_variable} ${epoch} PARENT_SCOPE)

  file(WRITE ${upstream_output} "${changes}")
  file(WRITE ${debian_output} "${debian}")
endfunction()
