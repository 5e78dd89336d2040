#pragma once

// The small work databases a printed report is filled into before printing:
// which one a report template reads. Their files and tables belong to the store.
enum class ArchivioLavoro {
    GrigliaParcheggio,  // REPORT_Griglia_parcheggio.mdb
    Abbonati,           // report.mdb
    Rette,              // report_rette.mdb
    Fatture,            // Fatture.mdb
    AgendaSettimana,    // Agenda_Appuntamenti.mdb
    AgendaGiorno,       // Agenda_Appuntamenti_giorno.mdb
};
