#pragma once
#include <QWidget>
// planted: a window that runs SQL itself
#include <QSqlQuery>
