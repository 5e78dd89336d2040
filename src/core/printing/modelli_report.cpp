#include "printing/modelli_report.h"

#include <vector>

namespace {

using A = ModelloReport::Allineamento;
using G = ModelloReport::Genere;

ModelloReport::Colonna colonna(const char* etichetta, const char* campo, int posizione, int larghezza,
                               G genere = G::Testo) {
    return {QString::fromUtf8(etichetta),
            QString::fromUtf8(campo),
            posizione,
            larghezza,
            genere == G::Importo || genere == G::Numero ? A::Destra : A::Sinistra,
            genere};
}

ModelloReport::Intestazione titolo(const char* campo) {
    return {QString(), QString::fromUtf8(campo), 12, true};
}

ModelloReport::Intestazione voce(const char* testo, const char* campo) {
    return {QString::fromUtf8(testo), QString::fromUtf8(campo), 0, false};
}

ModelloReport::Totale conteggio(const char* etichetta) {
    return {QString::fromUtf8(etichetta), QString()};
}

ModelloReport::Totale somma(const char* etichetta, const char* campo) {
    return {QString::fromUtf8(etichetta), QString::fromUtf8(campo)};
}

ModelloReport::Ordine crescente(const char* campo) {
    return {QString::fromUtf8(campo), true};
}

// The lists of subscription fees, paid or not, of the subscriber window. Its
// work database keeps the fields' historical names: `Tipo` holds the plate
// (the list is sorted by it), `Targa` the fee, `Tada_Arrivo` the day paid or
// due, `Altro` the place in the garage.
ModelloReport reportRette() {
    ModelloReport m;
    m.nome = QStringLiteral("report_rette");
    m.archivio = ArchivioLavoro::Rette;
    m.punti = 8;
    m.intestazione = {titolo("Titolo"), voce("Periodo: ", "Genere")};
    m.colonne = {
        colonna("Cliente", "Cliente", 1, 20),         colonna("Telefono", "Tel", 22, 11),
        colonna("Veicolo", "Veicolo", 34, 9),         colonna("Marca", "Marca", 44, 9),
        colonna("Modello", "Modello", 54, 10),        colonna("Targa", "Tipo", 65, 8),
        colonna("Retta", "Targa", 74, 9, G::Importo), colonna("Data", "Tada_Arrivo", 85, 10, G::Data),
        colonna("Ubicazione", "Altro", 96, 10),
    };
    m.ordine = {crescente("Tipo")};
    m.totali = {conteggio("N. Rette:"), somma("Importo Totale:", "Targa")};
    return m;
}

// The extra charges of the subscriber window, in the same work database: `Tada_Arrivo`
// the day of the charge, `Veicolo` its description, `Tipo` the plate, `Targa` the
// amount and `Altro` "Si" or "No" for paid; the paid and the unpaid ones apart.
ModelloReport reportRetteExtra() {
    ModelloReport m;
    m.nome = QStringLiteral("report_rette_extra");
    m.archivio = ArchivioLavoro::Rette;
    m.punti = 8;
    m.intestazione = {titolo("Titolo"), voce("Periodo: ", "Genere")};
    m.colonne = {
        colonna("Data", "Tada_Arrivo", 1, 10, G::Data),
        colonna("Cliente", "Cliente", 12, 18),
        colonna("Telefono", "Tel", 31, 11),
        colonna("Servizio", "Veicolo", 43, 16),
        colonna("Marca", "Marca", 60, 9),
        colonna("Modello", "Modello", 70, 10),
        colonna("Targa", "Tipo", 81, 8),
        colonna("Importo", "Targa", 90, 9, G::Importo),
    };
    m.ordine = {crescente("Tipo")};
    m.gruppo = QStringLiteral("Altro");
    m.etichettaGruppo = QStringLiteral("Pagato: ");
    m.totali = {conteggio("N. Extra:"), somma("Importo Totale:", "Targa")};
    return m;
}

// The journal of money actions as the administrator's window shows it, landscape.
ModelloReport reportRegistro() {
    ModelloReport m;
    m.nome = QStringLiteral("report_registro");
    m.archivio = ArchivioLavoro::Registro;
    m.formato = DocumentoStampa::Formato::A4Orizzontale;
    m.punti = 8;
    m.intestazione = {titolo("Titolo"), voce("Periodo: ", "Periodo")};
    m.colonne = {
        colonna("Quando", "Quando", 1, 19),
        colonna("Postazione", "Postazione", 21, 12),
        colonna("Operatore", "Operatore", 34, 12),
        colonna("Azione", "Azione", 47, 26),
        colonna("Oggetto", "Oggetto", 74, 34),
        colonna("Importo", "Importo", 109, 10, G::Importo),
        colonna("Motivo", "Motivo", 120, 40),
    };
    m.totali = {conteggio("N. Operazioni:")};
    return m;
}

// The paper invoice: the head and its totals above, the lines below.
ModelloReport fattura() {
    ModelloReport m;
    m.nome = QStringLiteral("Fattura");
    m.archivio = ArchivioLavoro::Fatture;
    m.punti = 9;
    m.intestazione = {
        {QStringLiteral("FATTURA N. "), QStringLiteral("rep_numero"), 14, true},
        voce("Data: ", "rep_data"),
        voce("", ""),
        {QStringLiteral("Spett.le "), QStringLiteral("rep_nome"), 0, true},
        voce("          ", "rep_Via_Citta"),
        voce("Partita IVA: ", "rep_partita_iva"),
        voce("", ""),
        voce("Imponibile:  ", "imponibile"),
        voce("Iva 22%:     ", "Iva"),
        {QStringLiteral("Totale:      "), QStringLiteral("Totale"), 0, true},
        voce("Regime:      ", "Esenzione"),
        voce("Pagamento:   ", "Pagamento"),
        voce("IBAN:        ", "Iban"),
        voce("", ""),
    };
    m.colonne = {
        colonna("Tipo", "rep_mob_Tipo", 1, 5),
        colonna("Descrizione", "rep_mob_Descrizione", 7, 77),
        colonna("Prezzo", "rep_mob_Prezzo", 85, 11, G::Importo),
    };
    return m;
}

const std::vector<ModelloReport>& modelli() {
    static const std::vector<ModelloReport> tutti = {reportRette(), reportRetteExtra(), reportRegistro(),
                                                     fattura()};
    return tutti;
}

}  // namespace

const ModelloReport* modelloReport(const QString& nome) {
    for (const ModelloReport& m : modelli())
        if (m.nome.compare(nome, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

QStringList nomiModelliReport() {
    QStringList nomi;
    for (const ModelloReport& m : modelli()) nomi << m.nome;
    return nomi;
}
