#pragma once

struct FirmaPostazione;
struct Programma;

// At every start: the archive's journal secret taken from the keyring (this
// connection then signs what it writes, and `firma` keeps what was found), and
// the chain checked from where it was last found sound; a break is shown to the
// administrator and recorded, and so is a desk that lacks the key.
void controllaRegistroAllAvvio(Programma& programma, FirmaPostazione& firma);
