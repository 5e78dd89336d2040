#pragma once

// The price columns of each fixed category in the Parametri row, for the
// queries that read and write the prices.
struct ColonneCategoria {
    const char* lettera;
    const char* primaOra;
    const char* oreSuccessive;
    const char* giorno;
    const char* notte;
};

inline constexpr ColonneCategoria kColonneCategorie[] = {
    {"P", "Costo_I_Ora", "Costo__altre_ore", "Costo_I_Ora_giorno_p", "Costo_I_Ora_Notturno_p"},
    {"M", "Costo_I_Ora_m", "Costo__altre_ore_m", "Costo_I_Ora_giorno_m", "Costo_I_Ora_Notturno_m"},
    {"G", "Costo_I_Ora_g", "Costo__altre_ore_g", "Costo_I_Ora_giorno_g", "Costo_I_Ora_Notturno_g"},
    {"X", "Costo_I_Ora_x", "Costo__altre_ore_x", "Costo_I_Ora_giorno_x", "Costo_I_Ora_Notturno_x"},
    {"S", "Scooter_Costo_I_Ora", "Scooter_Costo_Alter_ore", "Costo_I_Ora_giorno_s", "Costo_I_Ora_Notturno_s"},
    {"C", "Moto_Costo_I_Ora", "Moto_Costo_Alter_ore", "Costo_I_Ora_giorno_c", "Costo_I_Ora_Notturno_c"},
};
