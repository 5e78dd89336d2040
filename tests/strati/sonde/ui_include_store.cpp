// Must compile: the control case, a window including the store and the operations below it.
#include "archivio/database.h"
#include "common/CasellaImporto.h"
#include "parking/uscite_sql.h"
