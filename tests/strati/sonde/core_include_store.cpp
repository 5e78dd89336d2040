// Must not compile: the core layer cannot see the store.
#include "archivio/database.h"
