# Release builds for Linux are hardened as Debian builds its own packages
# (dpkg-buildflags with hardening=+all): checked library calls, stack
# protection, format strings that cannot come from data, position-independent
# executables, and relocations bound at start-up and then made read-only.
# Each flag only where the compiler or linker takes it.  The sanitizer and
# fuzz builds keep their own flags, and the Windows build has none of these.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR ENABLE_SANITIZERS OR BUILD_FUZZERS)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

set(release "$<CONFIG:Release>")
# _FORTIFY_SOURCE acts only with optimisation, which Release has (-O3).
add_compile_definitions("$<${release}:_FORTIFY_SOURCE=2>")

# -Wformat itself is left out: the -Wformat=2 of every build already holds
# it, and a later -Wformat would lower that to level 1.
foreach(flag -fstack-protector-strong -Werror=format-security -fPIE)
  string(MAKE_C_IDENTIFIER "HAVE_CXX${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    add_compile_options("$<${release}:${flag}>")
  endif()
endforeach()

foreach(flag -pie -Wl,-z,relro -Wl,-z,now)
  string(MAKE_C_IDENTIFIER "HAVE_LINKER${flag}" have)
  check_linker_flag(CXX ${flag} ${have})
  if(${have})
    add_link_options("$<${release}:${flag}>")
  endif()
endforeach()
