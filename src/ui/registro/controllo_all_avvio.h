#pragma once

class Portachiavi;
struct Programma;

// At every start: the archive's journal secret taken from the keyring (this
// connection then signs what it writes), and the chain checked from where it was
// last found sound; a break is shown to the administrator and recorded.
void controllaRegistroAllAvvio(Programma& programma, Portachiavi& portachiavi);
