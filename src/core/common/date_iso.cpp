#include "common/date_iso.h"

namespace date_iso {

namespace {

// The number written in `cifre` decimal digits from `da`; -1 when one is no digit.
int numero(std::string_view t, size_t da, size_t cifre) {
    int n = 0;
    for (size_t i = da; i < da + cifre; ++i) {
        if (t[i] < '0' || t[i] > '9') return -1;
        n = n * 10 + (t[i] - '0');
    }
    return n;
}

}  // namespace

QDate giorno(std::string_view t) {
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return {};
    if (t.size() > 10 && t[10] != ' ' && t[10] != 'T') return {};
    const int anno = numero(t, 0, 4);
    const int mese = numero(t, 5, 2);
    const int giorno = numero(t, 8, 2);
    if (anno < 0 || mese < 0 || giorno < 0) return {};
    return QDate(anno, mese, giorno);  // invalid for a day that does not exist
}

}  // namespace date_iso
