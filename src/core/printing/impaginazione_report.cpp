/*
 * Lays a report template and its rows out as a DocumentoStampa of one print job.
 * Impaginazione::corpo sorts pointers to the rows, splits them into groups and builds the whole
 * body as Linea values with group and final totals. inPagine cuts that body into pages, and
 * righeDelCorpo derives the page size from the paper, the margins and the heading. impaginaReport
 * then writes, for each page, the heading, the column headings and the page's lines. The body is
 * paginated in full before anything is written, so the page count is known from the first page on.
 */
#include "printing/impaginazione_report.h"

#include "common/date_italiane.h"
#include "common/importo.h"

#include <algorithm>
#include <optional>

namespace {

using Colonna = ModelloReport::Colonna;
using Genere = ModelloReport::Genere;
using Riga = DatiReport::Riga;

// The height of a line as a share of its font size. Above what the printer's
// monospaced fonts take (about 1.17), so the pages counted here are the pages
// printed: a line laid out past the sheet would break it a second time.
constexpr double kInterlinea = 1.25;
// Typographic points in a millimetre (72 per inch over 25.4 mm per inch), used to turn the paper's
// millimetres into the points that line heights are measured in.
constexpr double kPuntiPerMm = 72.0 / 25.4;

// Height in points of one line at size `punti`: 8 pt gives 10 pt.
double altezzaRiga(int punti) {
    return punti * kInterlinea;
}

// The first column that shows `campo`, or null when the template has no column for it, as with a
// group field that is not printed.
const Colonna* colonnaDel(const ModelloReport& modello, const QString& campo) {
    for (const Colonna& c : modello.colonne)
        if (c.campo == campo) return &c;
    return nullptr;
}

// A field without a column is read as text, so it sorts by case-insensitive comparison.
Genere genereDel(const ModelloReport& modello, const QString& campo) {
    const Colonna* c = colonnaDel(modello, campo);
    return c ? c->genere : Genere::Testo;
}

// <0, 0, >0 as `a` sorts before, with or after `b`; unreadable values after readable ones.
int confronta(Genere genere, const QString& a, const QString& b) {
    // Two readable values compare by value, and a single readable one goes first. Two unreadable
    // ones tie, which hands the decision to the text comparison at the end.
    const auto ordina = [](const auto& x, const auto& y) -> int {
        if (x && y) return *x < *y ? -1 : *y < *x ? 1 : 0;
        return x ? -1 : y ? 1 : 0;
    };
    switch (genere) {
        case Genere::Importo:
            if (const int r = ordina(Importo::daTesto(a), Importo::daTesto(b))) return r;
            break;
        case Genere::Data:
            if (const int r = ordina(date_italiane::leggiData(a), date_italiane::leggiData(b))) return r;
            break;
        case Genere::Numero: {
            bool okA = false;
            bool okB = false;
            // Whole numbers are compared after trimming: " 12" sorts after "9", while the text
            // comparison would put it first.
            const qint64 x = a.trimmed().toLongLong(&okA);
            const qint64 y = b.trimmed().toLongLong(&okB);
            if (const int r =
                    ordina(okA ? std::optional(x) : std::nullopt, okB ? std::optional(y) : std::nullopt))
                return r;
            break;
        }
        case Genere::Testo:
            break;
    }
    // Reached for text fields and for values that tied above, so equal amounts or dates still get
    // a fixed order by their text.
    return a.compare(b, Qt::CaseInsensitive);
}

// Trims the value and rewrites a readable amount with thousands separators; an unreadable amount
// is left as it is. Text and dates longer than the column are cut to its width with an ellipsis
// last: width 10 and 12 characters give 9 characters plus "…". Amounts and numbers are never cut.
QString cella(const Colonna& c, const QString& valore) {
    QString testo = valore.trimmed();
    if (c.genere == Genere::Importo)
        if (const auto importo = Importo::daTesto(testo)) testo = importo->formatoMigliaia();
    if (c.genere == Genere::Testo || c.genere == Genere::Data)
        if (testo.size() > c.larghezza) testo = testo.left(std::max(0, c.larghezza - 1)) + QChar(0x2026);
    return testo;
}

// The character column where `testo` starts to end at the column's right edge.
int aDestra(int posizione, int larghezza, const QString& testo) {
    // Column at 74, width 9 and a text of 8 characters give 74 + 9 − 8 = 75, so the text fills 75
    // to 82, the column's last character. The result is never left of column 1.
    return std::max(1, posizione + larghezza - int(testo.size()));
}

// A line of the body as pieces of text at their columns.
struct Pezzo {
    int colonna;
    QString testo;
};
struct Linea {
    // Only inPagine looks at the type: a Gruppo line needs room for the row after it, a Vuota line
    // is dropped at the top of a page, and Tratteggio is the rule above the final totals.
    enum class Tipo { Riga, Gruppo, Totale, Vuota, Tratteggio } tipo = Tipo::Riga;
    std::vector<Pezzo> pezzi;
    bool grassetto = false;
};
// The whole body before pagination. inizioTotali equals the number of lines when the template has
// no totals.
struct Corpo {
    std::vector<Linea> linee;
    size_t inizioTotali;  // the final totals, kept on one page
};

// Keeps references to the template and the data, so both must outlive it.
class Impaginazione {
  public:
    Impaginazione(const ModelloReport& modello, const DatiReport& dati) : m(modello), d(dati) {}

    Corpo corpo() {
        // Rows are sorted and grouped as pointers into `d.righe`, so the maps are not copied.
        std::vector<const Riga*> righe;
        for (const Riga& r : d.righe) righe.push_back(&r);
        std::vector<ModelloReport::Ordine> ordine;
        // The group field sorts first and ascending, so rows with the same group value are
        // adjacent before the template's own order applies. stable_sort keeps the input order for
        // rows that tie on every key.
        if (!m.gruppo.isEmpty()) ordine.push_back({m.gruppo, true});
        ordine.insert(ordine.end(), m.ordine.begin(), m.ordine.end());
        std::stable_sort(righe.begin(), righe.end(), [&](const Riga* a, const Riga* b) {
            for (const auto& o : ordine) {
                const int r = confronta(genereDel(m, o.campo), a->value(o.campo), b->value(o.campo));
                if (r != 0) return o.crescente ? r < 0 : r > 0;
            }
            return false;
        });

        std::vector<Linea> linee;
        std::vector<const Riga*> gruppo;
        const auto chiudiGruppo = [&] {
            if (m.gruppo.isEmpty() || gruppo.empty()) return;
            totali(linee, gruppo, false);
            linee.push_back({Linea::Tipo::Vuota, {}, false});
            gruppo.clear();
        };
        for (const Riga* r : righe) {
            // A group ends when a row's group value differs from that of the group's first row,
            // which relies on the sort putting equal values together.
            if (!m.gruppo.isEmpty() &&
                (gruppo.empty() || confronta(genereDel(m, m.gruppo), gruppo.front()->value(m.gruppo),
                                             r->value(m.gruppo)) != 0)) {
                chiudiGruppo();
                linee.push_back(
                    {Linea::Tipo::Gruppo, {{1, m.etichettaGruppo + r->value(m.gruppo).trimmed()}}, true});
            }
            gruppo.push_back(r);
            Linea l;
            for (const Colonna& c : m.colonne) {
                const QString testo = cella(c, r->value(c.campo));
                // An empty cell adds no piece, so a row whose cells are all empty becomes a blank
                // line.
                if (testo.isEmpty()) continue;
                l.pezzi.push_back({c.allineamento == ModelloReport::Allineamento::Destra
                                       ? aDestra(c.posizione, c.larghezza, testo)
                                       : c.posizione,
                                   testo});
            }
            linee.push_back(l);
        }
        // Closes the last group, for which the loop never sees a change.
        chiudiGruppo();
        // Taken before the rule is added, so inPagine keeps the rule with the final totals.
        const size_t inizioTotali = linee.size();
        if (!m.totali.empty()) {
            linee.push_back({Linea::Tipo::Tratteggio, {{1, QString(larghezzaReport(m), u'-')}}, false});
            totali(linee, righe, true);
        }
        return {linee, inizioTotali};
    }

  private:
    // Appends one line per template total over `righe`. Group totals are indented by two spaces
    // and plain; final totals are bold.
    void totali(std::vector<Linea>& linee, const std::vector<const Riga*>& righe, bool finali) const {
        for (const ModelloReport::Totale& t : m.totali) {
            const QString etichetta = finali ? t.etichetta : QStringLiteral("  ") + t.etichetta;
            if (t.campo.isEmpty()) {
                linee.push_back(
                    {Linea::Tipo::Totale, {{1, etichetta + u' ' + QString::number(righe.size())}}, finali});
                continue;
            }
            Importo somma;
            // Each row's value is read with Importo::daTestoOZero and added as an Importo.
            for (const Riga* r : righe) somma += Importo::daTestoOZero(r->value(t.campo));
            const QString testo = somma.formatoMigliaia();
            const Colonna* c = colonnaDel(m, t.campo);
            // A total of a column field sits under its column, right-aligned like the cells,
            // otherwise two characters after the label. The max below keeps a space after the
            // label: "Importo Totale:" has 15 characters, so the sum starts at column 17 or later.
            const int colonna = c ? aDestra(c->posizione, c->larghezza, testo) : int(etichetta.size()) + 2;
            linee.push_back({Linea::Tipo::Totale,
                             {{1, etichetta}, {std::max(colonna, int(etichetta.size()) + 2), testo}},
                             finali});
        }
    }

    const ModelloReport& m;
    const DatiReport& d;
};

// A heading line's own size, or the template's size when it is 0.
int puntiDi(const ModelloReport& m, const ModelloReport::Intestazione& i) {
    return i.punti > 0 ? i.punti : m.punti;
}

// The lines of the heading: what the template asks, at least the two that carry the page and the day.
std::vector<ModelloReport::Intestazione> intestazioni(const ModelloReport& m) {
    // A template with fewer than two heading lines gets empty ones, so the page number and the day
    // always have a line.
    std::vector<ModelloReport::Intestazione> righe = m.intestazione;
    while (righe.size() < 2) righe.push_back({});
    return righe;
}

// How many body lines fit under the heading of a page.
int righeDelCorpo(const ModelloReport& m) {
    const QSizeF carta = DocumentoStampa::cartaMm(m.formato);
    const DocumentoStampa::Margini margini = DocumentoStampa::margini(m.formato);
    // Usable height of the sheet in points. A roll, whose length is 0, goes negative here and ends
    // at one line per page through the max below.
    double disponibile = (carta.height() - margini.alto - margini.basso) * kPuntiPerMm;
    for (const auto& i : intestazioni(m)) disponibile -= altezzaRiga(puntiDi(m, i));
    disponibile -= 3 * altezzaRiga(m.punti);  // a blank line, the column headings and their rule
    // At 8 pt, lines are 10 pt high, so 655 points left give 65.5 and therefore 65 body lines.
    return std::max(1, int(disponibile / altezzaRiga(m.punti)));
}

// The body split into pages: a group heading never ends a page, and the final totals stay together.
std::vector<std::vector<Linea>> inPagine(const Corpo& corpo, int perPagina) {
    // Starts with one empty page, so a report without rows still gets a page carrying its heading.
    std::vector<std::vector<Linea>> pagine(1);
    // Lines from the rule to the last final total, at most one page. Without totals, inizioTotali
    // equals the size and the check below never fires.
    const int bloccoFinale = std::min(int(corpo.linee.size() - corpo.inizioTotali), perPagina);
    for (size_t i = 0; i < corpo.linee.size(); ++i) {
        const Linea& l = corpo.linee[i];
        int servono = 1;
        if (l.tipo == Linea::Tipo::Gruppo) servono = std::min(2, perPagina);
        if (i == corpo.inizioTotali) servono = bloccoFinale;
        // A page is opened only when the current one holds something, so a need larger than a page
        // never leaves an empty page. With 50 lines a page, a group heading fits after 48 lines
        // (48 + 2) but moves with its first row to a new page after 49.
        if (int(pagine.back().size()) + servono > perPagina && !pagine.back().empty()) pagine.emplace_back();
        // a blank line does not open a page
        if (pagine.back().empty() && l.tipo == Linea::Tipo::Vuota) continue;
        pagine.back().push_back(l);
    }
    return pagine;
}

// A line without pieces still advances, giving a blank line.
void scriviLinea(DocumentoStampa& doc, const Linea& l) {
    for (const Pezzo& p : l.pezzi) doc.testo(p.colonna, p.testo);
    doc.aCapo();
}

}  // namespace

// The last character of the rightmost column, or 0 without columns: reportRette's last column
// starts at 96 with width 10, giving 105.
int larghezzaReport(const ModelloReport& modello) {
    int larghezza = 0;
    for (const Colonna& c : modello.colonne) larghezza = std::max(larghezza, c.posizione + c.larghezza - 1);
    return larghezza;
}

DocumentoStampa impaginaReport(const ModelloReport& modello, const DatiReport& dati,
                               const QDateTime& stampatoIl) {
    // Pages are cut first so their count is known for "Pag. n/m".
    const std::vector<std::vector<Linea>> pagine =
        inPagine(Impaginazione(modello, dati).corpo(), righeDelCorpo(modello));
    const int larghezza = larghezzaReport(modello);
    const auto intestazione = intestazioni(modello);
    const QString giorno = QStringLiteral("Stampato il ") + date_italiane::formatoData(stampatoIl.date());

    DocumentoStampa doc(modello.formato);
    for (size_t n = 0; n < pagine.size(); ++n) {
        // Page breaks go only between pages; the single fine() at the end makes all pages one job.
        if (n > 0) doc.nuovaPagina();
        for (size_t i = 0; i < intestazione.size(); ++i) {
            const auto& voce = intestazione[i];
            // Each heading line sets name, size and bold itself, because the right-hand text below
            // leaves the row font active.
            doc.carattere(modello.carattere, puntiDi(modello, voce), voce.grassetto);
            const QString testo =
                voce.testo + (voce.campo.isEmpty() ? QString() : dati.fisso.value(voce.campo).trimmed());
            if (!testo.isEmpty()) doc.testo(1, testo);
            // the page and the day at the right, in the font of the rows
            QString destra;
            // Both right-hand texts end at the report width. If the left text passes their start
            // column, DocumentoStampa continues them on the next line, a line that righeDelCorpo
            // does not count.
            if (i == 0) destra = QStringLiteral("Pag. %1/%2").arg(n + 1).arg(pagine.size());
            if (i == 1) destra = giorno;
            if (!destra.isEmpty())
                doc.carattere(modello.carattere, modello.punti, false)
                    .testo(aDestra(1, larghezza, destra), destra);
            doc.aCapo();
        }
        // Bold in the row size for the blank line and the column headings, two of the three lines
        // righeDelCorpo subtracts with the rule.
        doc.carattere(modello.carattere, modello.punti, true).aCapo();
        for (const Colonna& c : modello.colonne) {
            // Headings are cut to the column width and aligned like the cells under them.
            const QString etichetta = c.etichetta.left(c.larghezza);
            doc.testo(c.allineamento == ModelloReport::Allineamento::Destra
                          ? aDestra(c.posizione, c.larghezza, etichetta)
                          : c.posizione,
                      etichetta);
        }
        doc.aCapo().grassetto(false).riga(QString(larghezza, u'='));
        for (const Linea& l : pagine[n]) {
            // Each line sets its own bold: group headings and final totals are bold, the rest
            // plain.
            doc.grassetto(l.grassetto);
            scriviLinea(doc, l);
        }
    }
    return doc.fine();
}
