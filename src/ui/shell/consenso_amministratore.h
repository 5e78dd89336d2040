#pragma once

#include <QString>

struct Programma;

// For operations other users may do only with the administrator's consent:
// the administrator goes on at once; anyone else must type the administrator's
// password. Empty or cancelled stops quietly; a wrong one says so and is
// journalled with `richiesta`, what the operator asked to do.
bool consensoAmministratore(Programma& programma, const QString& richiesta);
