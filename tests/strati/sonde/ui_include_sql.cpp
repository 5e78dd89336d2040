// Must not compile: the windows cannot run SQL.
#include "archivio/sql.h"
