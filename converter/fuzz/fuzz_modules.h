// fuzz_modules.h — the modules a fuzz input can stand for.  The input's
// first byte picks one of them (modulo their count); the seed maker writes
// each seed with the byte of its module.
#ifndef CONVERTER_FUZZ_FUZZ_MODULES_H
#define CONVERTER_FUZZ_FUZZ_MODULES_H

const char *const kFuzzModules[] = {"CEL0", "DDSH", "IDEN", "DDOM", "IREF",
                                    "XREF", "RSDF", "SPDM", "LDEF"};
constexpr int kFuzzModuleCount = sizeof kFuzzModules / sizeof kFuzzModules[0];

#endif
