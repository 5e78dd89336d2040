// planted: a window that writes through the store and opens a transaction
#include "parking/interrogazione_scritture.h"
#include "archivio/transazione.h"
