#pragma once

#include "printing/archivio_lavoro.h"
#include "printing/documento_stampa.h"

#include <QMap>
#include <QString>
#include <vector>

// An A4 report template: what a printed list shows of the rows of its work
// database and how. Templates are values written in modelli_report.cpp;
// impaginazione_report lays one out into pages.
struct ModelloReport {
    enum class Allineamento { Sinistra, Destra };
    // How a field's text is read: for sorting, for totals and for the cell.
    enum class Genere {
        Testo,
        Importo,  // "1234,50": shown "#,##0.00" and summed exactly
        Data,     // "dd/mm/yyyy": sorted by day
        Numero,   // whole number: sorted by value
    };

    struct Colonna {
        QString etichetta;   // the heading over the column
        QString campo;       // field of the line table
        int posizione = 1;   // character column where it starts, from 1
        int larghezza = 10;  // characters; a longer text is cut
        Allineamento allineamento = Allineamento::Sinistra;
        Genere genere = Genere::Testo;
    };

    // A line of the page heading: a text and the value of a field of `Fisso` after it.
    struct Intestazione {
        QString testo;
        QString campo;  // empty: the text alone
        int punti = 0;  // 0: the template's size
        bool grassetto = false;
    };

    struct Ordine {
        QString campo;
        bool crescente = true;
    };

    // A line under the rows, and under each group: a count of the rows, or the
    // sum of an amount field written under its column.
    struct Totale {
        QString etichetta;  // "N. Pagamenti:"
        QString campo;      // empty: the number of rows
    };

    QString nome;  // what callers ask for: "report_rette"
    ArchivioLavoro archivio;
    DocumentoStampa::Formato formato = DocumentoStampa::Formato::A4;
    QString carattere = QStringLiteral("DejaVu Sans Mono");
    int punti = 9;
    // The first line also carries "Pag. n/m" at its right, the second the day of printing.
    std::vector<Intestazione> intestazione;
    std::vector<Colonna> colonne;
    std::vector<Ordine> ordine;
    // Rows are grouped by this field's value, each group headed by `etichettaGruppo` and the
    // value and closed by its own totals. Empty: no groups.
    QString gruppo;
    QString etichettaGruppo;
    std::vector<Totale> totali;
};

// The rows of a work database as the report reads them: all its fields are text.
struct DatiReport {
    using Riga = QMap<QString, QString>;
    Riga fisso;  // the heading row (empty when the table has none)
    std::vector<Riga> righe;
};
