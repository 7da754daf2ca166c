// The behaviour of the program this file is linked into: the only source
// compiled once for each behaviour.
#include "run/behaviour.h"

#if defined(TORVELIN_DOS) && TORVELIN_DOS
const Behaviour kBuildBehaviour = Behaviour::dos;
#else
const Behaviour kBuildBehaviour = Behaviour::win32;
#endif
