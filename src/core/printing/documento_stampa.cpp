/*
 * DocumentoStampa records a document as a list of operations (font, size, bold, text at a column,
 * line and page breaks, images, barcodes, end markers) appended by chaining builders that each
 * return the document. lavori splits the list at end markers into separate print jobs, carrying
 * the font state into each new job. pagineDelLavoro, testoDelDocumento and testoDellePagine render
 * jobs as plain lines of text; only fonts, text, breaks and barcodes affect that text.
 */
#include "printing/documento_stampa.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

DocumentoStampa& DocumentoStampa::carattere(const QString& nome, int dimensione, bool attivo) {
    // Appends three separate operations, name then size then bold, in that order.
    return font(nome).punti(dimensione).grassetto(attivo);
}

DocumentoStampa& DocumentoStampa::font(const QString& nome) {
    m_operazioni.emplace_back(Carattere{nome});
    return *this;
}

DocumentoStampa& DocumentoStampa::punti(int dimensione) {
    m_operazioni.emplace_back(Dimensione{dimensione});
    return *this;
}

DocumentoStampa& DocumentoStampa::grassetto(bool attivo) {
    m_operazioni.emplace_back(Grassetto{attivo});
    return *this;
}

DocumentoStampa& DocumentoStampa::testo(int colonna, const QString& t) {
    m_operazioni.emplace_back(Testo{colonna, t});
    return *this;
}

DocumentoStampa& DocumentoStampa::riga(const QString& t) {
    // An empty text appends only the line break.
    if (!t.isEmpty()) testo(0, t);
    return aCapo();
}

DocumentoStampa& DocumentoStampa::aCapo() {
    m_operazioni.emplace_back(NuovaRiga{});
    return *this;
}

DocumentoStampa& DocumentoStampa::immagine(const Immagine& immagine) {
    m_operazioni.emplace_back(immagine);
    return *this;
}

DocumentoStampa& DocumentoStampa::codiceABarre(const QString& dati, int spazi) {
    // A negative number of leading spaces is stored as 0.
    m_operazioni.emplace_back(CodiceABarre{dati, std::max(0, spazi)});
    return *this;
}

DocumentoStampa& DocumentoStampa::nuovaPagina() {
    m_operazioni.emplace_back(NuovaPagina{});
    return *this;
}

DocumentoStampa& DocumentoStampa::fine() {
    m_operazioni.emplace_back(FineDocumento{});
    return *this;
}

QSizeF DocumentoStampa::cartaMm(Formato formato) {
    switch (formato) {
        case Formato::Termico80:
            break;
        case Formato::A6:
            return {105, 148};
        case Formato::A4:
            return {210, 297};
        case Formato::A4Orizzontale:
            return {297, 210};
    }
    // The thermal roll is 80 mm wide with a height of 0; every other format has a fixed sheet
    // size, A4 landscape being A4 turned.
    return {80, 0};
}

DocumentoStampa::Margini DocumentoStampa::margini(Formato formato) {
    switch (formato) {
        case Formato::Termico80:
            return {4, 4, 3, 6};
        case Formato::A6:
            return {5, 5, 5, 5};
        case Formato::A4:
        case Formato::A4Orizzontale:
            break;
    }
    // Both A4 orientations share 15 mm on all four sides.
    return {15, 15, 15, 15};
}

int DocumentoStampa::colonna(double valore) {
    // nearbyint follows the current rounding mode, which is to-nearest-even
    return std::max(1, static_cast<int>(std::nearbyint(valore)));
}

// The end markers themselves are dropped, and a job holding only font settings is not emitted. For
// "font A, text, end, text" the result is two jobs, each starting with font A; operations after
// the last end marker form a final job if they print anything.
std::vector<DocumentoStampa> DocumentoStampa::lavori() const {
    std::vector<DocumentoStampa> risultato;
    DocumentoStampa corrente(m_formato);
    bool stampaQualcosa = false;
    const auto chiudi = [&] {
        if (stampaQualcosa) risultato.push_back(corrente);
        corrente = DocumentoStampa(m_formato);
        stampaQualcosa = false;
    };
    // Font settings carry over from one job to the next, as on the printer.
    std::vector<Operazione> stato;
    for (const Operazione& op : m_operazioni) {
        if (std::holds_alternative<FineDocumento>(op)) {
            chiudi();
            for (const Operazione& s : stato) corrente.m_operazioni.push_back(s);
            continue;
        }
        if (std::holds_alternative<Carattere>(op) || std::holds_alternative<Dimensione>(op) ||
            std::holds_alternative<Grassetto>(op)) {
            // The earlier setting of the same kind is dropped, so the state holds at most one font
            // name, one size and one bold setting.
            std::erase_if(stato, [&](const Operazione& s) { return s.index() == op.index(); });
            stato.push_back(op);
        } else {
            stampaQualcosa = true;
        }
        corrente.m_operazioni.push_back(op);
    }
    chiudi();
    return risultato;
}

namespace {

bool fontSimboli(const QString& nome) {
    return nome.startsWith(QStringLiteral("Wingdings"), Qt::CaseInsensitive);
}

}  // namespace

namespace {

// The pages of one job, each a list of lines.
std::vector<QStringList> pagineDelLavoro(const DocumentoStampa& lavoro) {
    // Starts with one page holding one empty line, the line that text is appended to.
    std::vector<QStringList> pagine{QStringList{QString()}};
    QString font;
    for (const auto& op : lavoro.operazioni()) {
        QStringList& righe = pagine.back();
        if (const auto* c = std::get_if<DocumentoStampa::Carattere>(&op)) {
            font = c->nome;
        } else if (const auto* t = std::get_if<DocumentoStampa::Testo>(&op)) {
            // Columns count from 1: text whose column falls before the end of the current line
            // starts a new line, and a shorter line is padded with spaces, so on "abc" a text at
            // column 10 starts after 6 spaces. Column 0 appends directly.
            const int inizio = t->colonna - 1;
            if (t->colonna > 0 && inizio < righe.back().size()) righe << QString();
            if (inizio > righe.back().size()) righe.back() += QString(inizio - righe.back().size(), u' ');
            QString testo = t->testo;
            // Under a Wingdings font every 'R' is printed as U+2611.
            if (fontSimboli(font)) testo.replace(u'R', QChar(0x2611));
            righe.back() += testo;
        } else if (std::holds_alternative<DocumentoStampa::NuovaRiga>(op)) {
            righe << QString();
        } else if (std::holds_alternative<DocumentoStampa::NuovaPagina>(op)) {
            // A page break drops a trailing empty line so a page does not end with a blank line.
            if (righe.back().isEmpty()) righe.removeLast();
            pagine.push_back(QStringList{QString()});
        } else if (const auto* b = std::get_if<DocumentoStampa::CodiceABarre>(&op)) {
            // A barcode is written as its data between asterisks after the leading spaces: 2
            // spaces and "123" give "  *123*".
            righe.back() += QString(b->spazi, u' ') + u'*' + b->dati + u'*';
        }
    }
    // The last page loses its trailing empty line, as on a page break.
    if (pagine.back().back().isEmpty()) pagine.back().removeLast();
    return pagine;
}

}  // namespace

// One list per job, its pages joined by a line holding only a form feed.
std::vector<QStringList> testoDelDocumento(const DocumentoStampa& documento) {
    std::vector<QStringList> risultato;
    for (const DocumentoStampa& lavoro : documento.lavori()) {
        QStringList righe;
        for (const QStringList& pagina : pagineDelLavoro(lavoro)) {
            if (!righe.isEmpty()) righe << QStringLiteral("\f");
            righe << pagina;
        }
        risultato.push_back(righe);
    }
    return risultato;
}

std::vector<QStringList> testoDellePagine(const DocumentoStampa& documento) {
    std::vector<QStringList> risultato;
    // Every page of every job as a separate list, in order, with no job boundaries kept.
    for (const DocumentoStampa& lavoro : documento.lavori())
        for (QStringList& pagina : pagineDelLavoro(lavoro)) risultato.push_back(std::move(pagina));
    return risultato;
}
