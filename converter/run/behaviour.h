// behaviour.h — the two behaviours of torvelin and the one this program has.
//
// torvelin exists as a Win32 console program and as a DOS program built from
// the same sources.  They differ in how the profiles' grid origin is snapped
// to the cell size and in the width of a few integer conversions (zone, void,
// fill, minimum, maximum, record identifier).  The helpers that differ take
// the behaviour as an argument, so the stages are compiled once for both and
// both can be tested in one program; each program links the one
// build_behaviour.cpp of its behaviour, compiled with TORVELIN_DOS=1 for
// torvelin-dos.
#ifndef CONVERTER_RUN_BEHAVIOUR_H
#define CONVERTER_RUN_BEHAVIOUR_H

enum class Behaviour { win32, dos };

// The program's behaviour.
extern const Behaviour kBuildBehaviour;

#endif
