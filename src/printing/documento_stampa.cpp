/*
 * Builds a printout by appending one operation per call, in call order, to the list a destination
 * later reads through operazioni(). Each call returns the document, so calls chain.
 */
#include "printing/documento_stampa.h"

DocumentoStampa& DocumentoStampa::carattere(const QString& nome, int punti, bool grassetto) {
    m_operazioni.emplace_back(Carattere{nome, punti, grassetto});
    return *this;
}

DocumentoStampa& DocumentoStampa::testo(int colonna, const QString& testo) {
    m_operazioni.emplace_back(Testo{colonna, testo});
    return *this;
}

DocumentoStampa& DocumentoStampa::riga(const QString& t) {
    // Empty text adds only the line break, with no empty Testo. Text always goes at column 0.
    if (!t.isEmpty()) testo(0, t);
    return aCapo();
}

DocumentoStampa& DocumentoStampa::aCapo() {
    m_operazioni.emplace_back(NuovaRiga{});
    return *this;
}

DocumentoStampa& DocumentoStampa::immagine(const QString& percorso, int colonna, int larghezzaMm) {
    m_operazioni.emplace_back(Immagine{percorso, colonna, larghezzaMm});
    return *this;
}

DocumentoStampa& DocumentoStampa::codiceABarre(const QString& dati, int colonna) {
    m_operazioni.emplace_back(CodiceABarre{dati, colonna});
    return *this;
}

DocumentoStampa& DocumentoStampa::fine() {
    m_operazioni.emplace_back(FineDocumento{});
    return *this;
}
