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

// The subscription list (report.mdb): one list with the count and the total due
// ("report1"), the same grouped by vehicle kind with each kind's totals ("report2"),
// or the rows alone ("report3"). `Tipo` holds the size class, `Altro` the amount due,
// `Tada_Arrivo` the expiry.
ModelloReport reportAbbonati(int numero) {
    ModelloReport m;
    m.nome = QStringLiteral("report%1").arg(numero);
    m.archivio = ArchivioLavoro::Abbonati;
    m.formato = DocumentoStampa::Formato::A4Orizzontale;
    m.punti = 8;
    m.intestazione = {{QStringLiteral("Lista Veicoli Abbonamento"), QString(), 12, true}};
    m.colonne = {
        colonna("Cliente", "Cliente", 1, 24),
        colonna("Telefono", "Tel", 26, 14),
        colonna("Veicolo", "Veicolo", 41, 10),
        colonna("Marca", "Marca", 52, 12),
        colonna("Modello", "Modello", 65, 14),
        colonna("Tipologia", "Tipo", 80, 16),
        colonna("Targa", "Targa", 97, 9),
        colonna("Dovuto", "Altro", 107, 10, G::Importo),
        colonna("Scadenza", "Tada_Arrivo", 119, 10, G::Data),
    };
    if (numero == 2) {
        m.gruppo = QStringLiteral("Veicolo");
        m.etichettaGruppo = QStringLiteral("Veicolo: ");
    }
    if (numero != 3) m.totali = {conteggio("Totale Veicoli:"), somma("Totale Dovuto:", "Altro")};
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

// The stays of the report window: the period (or the day and its operator)
// in the heading; grouped by kind when the window shows the kinds' colours.
ModelloReport listaParcheggioProspetto(bool perTipologia) {
    ModelloReport m;
    m.nome = perTipologia ? QStringLiteral("lista_parcheggio_prospetto_gruppo")
                          : QStringLiteral("lista_parcheggio_prospetto");
    m.archivio = ArchivioLavoro::GrigliaParcheggio;
    m.punti = 8;
    m.intestazione = {{QStringLiteral("PROSPETTO PARCHEGGI"), QString(), 12, true},
                      voce("Dal: ", "data_Giorno_da"),
                      voce("Al: ", "data_Giorno_a")};
    m.colonne = {
        colonna("Tipologia", "Tipologia", 1, 14),
        colonna("Veicolo", "Veicolo", 16, 34),
        colonna("Entrata", "Data", 51, 10, G::Data),
        colonna("Ora E.", "entrata", 62, 6),
        colonna("Ora U.", "uscita", 69, 6),
        colonna("Tempo", "Tempo", 76, 6),
        colonna("Pagato il", "Altro1", 83, 10, G::Data),
        colonna("Costo", "Costo", 94, 10, G::Importo),
    };
    if (perTipologia) {
        m.gruppo = QStringLiteral("Tipologia");
        m.etichettaGruppo = QStringLiteral("Tipologia: ");
    }
    m.totali = {conteggio("N. Veicoli:"), somma("Tot. Entrate:", "Costo")};
    return m;
}

// The agenda's week, landscape: the slot and the seven days' cells (one line each);
// `Fisso` holds the days' headings.
ModelloReport agendaReport() {
    ModelloReport m;
    m.nome = QStringLiteral("agenda_report");
    m.archivio = ArchivioLavoro::AgendaSettimana;
    m.formato = DocumentoStampa::Formato::A4Orizzontale;
    m.punti = 8;
    m.intestazione = {{QStringLiteral("Agenda Appuntamenti"), QString(), 12, true},
                      voce("Dal ", "Lunedi"),
                      voce("Al  ", "Domenica")};
    const char* giorni[] = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
    m.colonne = {colonna("Ora", "Colonna0", 1, 5)};
    for (int g = 0; g < 7; ++g)
        m.colonne.push_back({QString::fromUtf8(giorni[g]), QStringLiteral("Colonna%1").arg(g + 1), 7 + g * 22,
                             21, A::Sinistra, G::Testo});
    return m;
}

// One day of the agenda: the slot and its bookings.
ModelloReport agendaReportGiorno() {
    ModelloReport m;
    m.nome = QStringLiteral("agenda_report_giorno");
    m.archivio = ArchivioLavoro::AgendaGiorno;
    m.intestazione = {{QStringLiteral("Agenda Appuntamenti"), QString(), 12, true}, voce("", "Giorno")};
    m.colonne = {colonna("Ora", "Colonna0", 1, 5), colonna("Appuntamenti", "Colonna1", 8, 80)};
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
    static const std::vector<ModelloReport> tutti = {reportRette(),
                                                     reportRetteExtra(),
                                                     reportRegistro(),
                                                     listaParcheggioProspetto(false),
                                                     listaParcheggioProspetto(true),
                                                     agendaReport(),
                                                     agendaReportGiorno(),
                                                     fattura(),
                                                     reportAbbonati(1),
                                                     reportAbbonati(2),
                                                     reportAbbonati(3)};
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
