#include <QSqlQuery>
// planted: a query module that reaches up to a window
#include "parking/finestra.h"
