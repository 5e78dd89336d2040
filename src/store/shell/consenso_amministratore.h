#pragma once

struct Programma;

// For operations other users may do only with the administrator's consent:
// the administrator goes on at once; anyone else must type the administrator's
// password. Empty or cancelled stops quietly; a wrong one says so.
bool consensoAmministratore(Programma& programma);
