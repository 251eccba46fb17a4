// The library's parts live in their own files; this unit only checks that the chief header
// compiles on its own.
#include "AIS_Codec.h"
