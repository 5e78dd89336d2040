// Must not compile: the store cannot see the windows.
#include "common/CasellaImporto.h"
