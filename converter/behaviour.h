// behaviour.h — the two behaviours of torvelin and the one this build has.
//
// torvelin exists as a Win32 console program and as a DOS program built from
// the same sources.  They differ in how the profiles' grid origin is snapped
// to the cell size and in the width of a few integer conversions (zone, void,
// fill, minimum, maximum, record identifier).  The helpers that differ take
// the behaviour as an argument so that both can be tested in one program;
// the run passes the behaviour of its build, chosen at build time by
// TORVELIN_DOS=1.
#ifndef CONVERTER_BEHAVIOUR_H
#define CONVERTER_BEHAVIOUR_H

enum class Behaviour { win32, dos };

#if defined(TORVELIN_DOS) && TORVELIN_DOS
constexpr Behaviour kBuildBehaviour = Behaviour::dos;
#else
constexpr Behaviour kBuildBehaviour = Behaviour::win32;
#endif

#endif
