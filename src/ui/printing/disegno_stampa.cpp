/*
 * Lays out a print job's operations into positioned text runs, Code 39 symbols and pictures, then
 * paints them onto any QPaintDevice. The constructor measures with the device's own font metrics
 * and resolution, computes a scale that makes the text fit the usable width (and, for fixed-height
 * formats other than A4, the height), and fixes the paper size. disegna then paints one page at a
 * time. impostaCarta, immagineDelLavoro and salvaInPdf build on the same layout to configure a
 * printer, render a page to an image, or write every job into one PDF.
 */
#include "printing/disegno_stampa.h"

#include <zint.h>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

// Physical sizes in millimetres, converted with px at paint time. At 203 dpi one module is about
// 2.64 px and the bars about 72 px tall.
constexpr double kModuloMm = 0.33;     // narrow bar of the Code 39 symbol
constexpr double kBarreMm = 9.0;       // bar height
constexpr double kTestoBarreMm = 3.5;  // human-readable line under the bars
constexpr int kPuntiTestoBarre = 8;

using Margini = DocumentoStampa::Margini;

Margini marginiDi(DocumentoStampa::Formato f) {
    return DocumentoStampa::margini(f);
}

QSizeF cartaFissa(DocumentoStampa::Formato f) {
    return DocumentoStampa::cartaMm(f);
}

// Fonts whose names start with Wingdings are never used directly. The layout swaps in DejaVu Sans
// and replaces the checkmark letter with a Unicode checked box.
bool fontSimboli(const QString& nome) {
    return nome.startsWith(QStringLiteral("Wingdings"), Qt::CaseInsensitive);
}

// The bars of a Code 39 symbol as rectangles in modules; empty when zint refuses the data.
struct Simbolo {
    std::vector<QRectF> barre;
    double larghezza = 0;  // modules
    double altezza = 0;
};

// Encodes the data uppercased and as Latin-1, with zint's own text line turned off because disegna
// draws its own. Returns an empty Simbolo if the symbol cannot be created or encoding reports an
// error.
Simbolo codice39(const QString& dati) {
    Simbolo s;
    zint_symbol* simbolo = ZBarcode_Create();
    if (!simbolo) return s;
    simbolo->symbology = BARCODE_CODE39;
    simbolo->show_hrt = 0;
    const QByteArray testo = dati.toUpper().toLatin1();
    if (ZBarcode_Encode_and_Buffer_Vector(simbolo, reinterpret_cast<const unsigned char*>(testo.constData()),
                                          int(testo.size()), 0) < ZINT_ERROR &&
        simbolo->vector) {
        // the vector's unit is not the module: the narrowest bar is
        float stretta = simbolo->vector->width;
        for (zint_vector_rect* r = simbolo->vector->rectangles; r; r = r->next)
            stretta = std::min(stretta, r->width);
        if (stretta <= 0) stretta = 1;
        // Dividing by the narrowest bar turns zint's units into modules. For example, a vector 300
        // wide whose narrowest bar is 2 gives 150 modules. Heights stay in zint units and are
        // normalised against altezza when painting.
        s.larghezza = simbolo->vector->width / stretta;
        s.altezza = simbolo->vector->height;
        for (zint_vector_rect* r = simbolo->vector->rectangles; r; r = r->next)
            s.barre.emplace_back(r->x / stretta, r->y, r->width / stretta, r->height);
    }
    ZBarcode_Delete(simbolo);
    return s;
}

}  // namespace

// Layout units are device pixels at scale 1. Text is measured at the device's resolution and
// shrunk by the painter's scale only when drawn.
struct DisegnoLavoro::Dati {
    struct Scritta {
        int pagina = 0;
        QFont font;
        QPointF punto;  // baseline, layout units
        QString testo;
    };
    struct Barre {
        int pagina = 0;
        QPointF punto;  // top-left, layout units
        QString dati;
        Simbolo simbolo;
    };
    struct Figura {
        QRectF mm;
        QString percorso;
    };

    DocumentoStampa::Formato formato;
    QPaintDevice* dispositivo;
    double dpi = 0;
    double scala = 1;
    std::vector<Scritta> scritte;
    std::vector<Barre> barre;
    std::vector<Figura> figure;
    int pagine = 1;
    double larghezza = 0;  // layout units
    double altezza = 0;    // of the last page, layout units
    QSizeF carta;

    // Millimetres to device pixels: at 203 dpi, 25.4 mm gives 203 px.
    double px(double mm) const { return mm / 25.4 * dpi; }

    // Walks the operations keeping the current font state and pen position. Text and bars join the
    // current line with only x known; chiudiRiga later gives them their y and page once the line's
    // height is known. altezzaPagina of 0 means no page breaks.
    void impagina(const DocumentoStampa& lavoro, double altezzaPagina) {
        scritte.clear();
        barre.clear();
        figure.clear();
        pagine = 1;
        larghezza = 0;
        QString nome = QStringLiteral("DejaVu Sans Mono");
        int punti = 10;
        bool grassetto = false;
        double x = 0;
        double y = 0;
        int pagina = 0;
        double altezzaRiga = 0;
        double ascesaRiga = 0;
        size_t primaScritta = 0;
        size_t primeBarre = 0;
        // Divided by scala so that, once the painter's scale is applied, the bars keep their
        // physical height whatever the shrink.
        const double altezzaBarre = px(kBarreMm + kTestoBarreMm) / scala;

        const auto font = [&] {
            QFont f(fontSimboli(nome) ? QStringLiteral("DejaVu Sans") : nome);
            f.setPointSizeF(punti);
            f.setBold(grassetto);
            return f;
        };
        const auto misura = [&](const QFont& f, double* ascesa) {
            const QFontMetricsF m(f, dispositivo);
            if (ascesa) *ascesa = std::max(*ascesa, m.ascent());
            return m.lineSpacing();
        };
        const auto chiudiRiga = [&] {
            // A line with nothing on it still advances by the current font's line spacing, so
            // consecutive NuovaRiga operations leave blank lines.
            if (altezzaRiga == 0) altezzaRiga = misura(font(), &ascesaRiga);
            // Breaks only if the page already holds something, so a line taller than a page stays
            // on a page of its own instead of looping.
            if (altezzaPagina > 0 && y + altezzaRiga > altezzaPagina && y > 0) {
                ++pagina;
                y = 0;
            }
            // Text gets its baseline (line top plus the tallest ascent on the line) and bars get
            // the line top, so mixed fonts share one baseline.
            for (size_t i = primaScritta; i < scritte.size(); ++i) {
                scritte[i].pagina = pagina;
                scritte[i].punto.setY(y + ascesaRiga);
            }
            for (size_t i = primeBarre; i < barre.size(); ++i) {
                barre[i].pagina = pagina;
                barre[i].punto.setY(y);
            }
            y += altezzaRiga;
            x = 0;
            altezzaRiga = 0;
            ascesaRiga = 0;
            primaScritta = scritte.size();
            primeBarre = barre.size();
        };

        for (const auto& op : lavoro.operazioni()) {
            if (const auto* c = std::get_if<DocumentoStampa::Carattere>(&op)) {
                if (!c->nome.trimmed().isEmpty()) nome = c->nome;
            } else if (const auto* dm = std::get_if<DocumentoStampa::Dimensione>(&op)) {
                punti = dm->punti;
            } else if (const auto* g = std::get_if<DocumentoStampa::Grassetto>(&op)) {
                grassetto = g->attivo;
            } else if (const auto* t = std::get_if<DocumentoStampa::Testo>(&op)) {
                const QFont f = font();
                const QFontMetricsF m(f, dispositivo);
                if (t->colonna > 0) {
                    // Columns count from 1 in average character widths: column 5 with a 10 px
                    // average width starts at 40.
                    const double inizio = (t->colonna - 1) * m.averageCharWidth();
                    // A column to the left of the pen starts a new line. The half-unit tolerance
                    // keeps rounding from turning a column that exactly continues the line into a
                    // break.
                    if (inizio < x - 0.5) chiudiRiga();
                    x = std::max(x, inizio);
                }
                QString testo = t->testo;
                if (fontSimboli(nome)) testo.replace(u'R', QChar(0x2611));
                altezzaRiga = std::max(altezzaRiga, misura(f, &ascesaRiga));
                scritte.push_back({pagina, f, QPointF(x, 0), testo});
                x += m.horizontalAdvance(testo);
                larghezza = std::max(larghezza, x);
            } else if (std::holds_alternative<DocumentoStampa::NuovaRiga>(op)) {
                chiudiRiga();
            } else if (std::holds_alternative<DocumentoStampa::NuovaPagina>(op)) {
                // On pages without a height (rolls) this only closes the pending line. A break
                // happens only when the current page already holds something, so repeated page
                // operations do not create empty pages.
                if (x > 0 || altezzaRiga > 0) chiudiRiga();
                if (altezzaPagina > 0 && y > 0) {
                    ++pagina;
                    y = 0;
                }
            } else if (const auto* b = std::get_if<DocumentoStampa::CodiceABarre>(&op)) {
                const QFontMetricsF m(font(), dispositivo);
                // spazi are measured in average character widths of the current font, like
                // columns.
                x += b->spazi * m.averageCharWidth();
                Barre barra{pagina, QPointF(x, 0), b->dati, codice39(b->dati)};
                // The symbol's width advances x in layout units derived from its fixed physical
                // width. This is why the scale has to be settled over several passes.
                x += px(barra.simbolo.larghezza * kModuloMm) / scala;
                barre.push_back(barra);
                altezzaRiga = std::max(altezzaRiga, altezzaBarre);
            } else if (const auto* i = std::get_if<DocumentoStampa::Immagine>(&op)) {
                // Pictures keep their millimetre rectangle and take no part in lines, pages or
                // scale.
                figure.push_back(
                    {QRectF(i->sinistraMm, i->altoMm, i->larghezzaMm, i->altezzaMm), i->percorso});
            }
        }
        if (x > 0 || altezzaRiga > 0) chiudiRiga();
        pagine = pagina + 1;
        altezza = y;
    }
};

// The layout is repeated up to four times because the bar widths in layout units depend on the
// scale being computed. The loop stops once the scale moves by less than 0.001. For a roll with no
// fixed height, the paper length is the text height plus the margins, never less than the width.
// For example, 1600 px at 203 dpi and scale 1 gives about 200 mm plus margins.
DisegnoLavoro::DisegnoLavoro(const DocumentoStampa& lavoro, QPaintDevice* dispositivo)
    : d(std::make_unique<Dati>()) {
    d->formato = lavoro.formato();
    d->dispositivo = dispositivo;
    d->dpi = dispositivo->logicalDpiY();
    const Margini m = marginiDi(d->formato);
    const QSizeF fissa = cartaFissa(d->formato);
    const double utileL = d->px(fissa.width() - m.sinistra - m.destra);
    // A4 pages break instead of shrinking; landscape ones shrink to their width only
    const bool a4 =
        d->formato == DocumentoStampa::Formato::A4 || d->formato == DocumentoStampa::Formato::A4Orizzontale;
    // A height of 0 from cartaFissa marks a roll; there is then no usable height.
    const double utileA = fissa.height() > 0 ? d->px(fissa.height() - m.alto - m.basso) : 0;

    // Scaled to the width; an A6 sheet also to its height. The bar codes keep their size, so a second
    // pass settles the scale.
    for (int passo = 0; passo < 4; ++passo) {
        // For A4 the usable height is given in layout units, so the pages break at the physical
        // bottom margin after scaling.
        d->impagina(lavoro, a4 ? utileA / d->scala : 0);
        double scala = d->larghezza > 0 ? std::min(1.0, utileL / d->larghezza) : 1.0;
        if (!a4 && utileA > 0 && d->altezza > 0) scala = std::min(scala, utileA / d->altezza);
        if (std::abs(scala - d->scala) < 1e-3) break;
        d->scala = scala;
    }
    // A roll is as long as its text, never shorter than wide: a page wider than long would be
    // taken for a landscape one and turned.
    d->carta = fissa.height() > 0
                   ? fissa
                   : QSizeF(fissa.width(), std::max(fissa.width(), d->altezza * d->scala / d->dpi * 25.4 +
                                                                       m.alto + m.basso));
}

DisegnoLavoro::~DisegnoLavoro() = default;

QSizeF DisegnoLavoro::cartaMm() const {
    return d->carta;
}

int DisegnoLavoro::pagine() const {
    return d->pagine;
}

// Each picture is loaded again here, so the result reflects the files as they are at the time of
// the call.
QStringList DisegnoLavoro::figureMancanti() const {
    QStringList mancanti;
    for (const auto& f : d->figure)
        if (QImage(f.percorso).isNull()) mancanti << f.percorso;
    return mancanti;
}

void DisegnoLavoro::disegna(QPainter& pittore, int pagina) const {
    const Margini m = marginiDi(d->formato);
    pittore.save();
    pittore.setPen(Qt::black);
    // Pictures are drawn only on the first page, at their millimetre position from the paper's
    // corner, ignoring margins and scale.
    if (pagina == 0)
        for (const auto& f : d->figure) {
            const QImage figura(f.percorso);
            if (figura.isNull()) continue;
            pittore.drawImage(
                QRectF(d->px(f.mm.x()), d->px(f.mm.y()), d->px(f.mm.width()), d->px(f.mm.height())), figura);
        }
    const QPointF origine(d->px(m.sinistra), d->px(m.alto));
    for (const auto& b : d->barre) {
        if (b.pagina != pagina) continue;
        const double modulo = d->px(kModuloMm);
        // Bars are drawn unscaled in device pixels so every module keeps kModuloMm. The 1 px
        // minimum covers a symbol that zint refused.
        const double larghezza = std::max(b.simbolo.larghezza * modulo, 1.0);
        QPointF alto = origine + b.punto * d->scala;
        // a symbol wider than what is left of the line moves left, never past the margin
        alto.setX(std::max(origine.x(), std::min(alto.x(), d->px(d->carta.width() - m.destra) - larghezza)));
        const double barre = d->px(kBarreMm);
        if (b.simbolo.altezza > 0)
            for (const QRectF& r : b.simbolo.barre)
                pittore.fillRect(
                    QRectF(alto.x() + r.x() * modulo, alto.y() + r.y() / b.simbolo.altezza * barre,
                           r.width() * modulo, r.height() / b.simbolo.altezza * barre),
                    Qt::black);
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        f.setPointSizeF(kPuntiTestoBarre);
        pittore.setFont(f);
        // The readable line wraps the data in asterisks, the Code 39 start and stop characters,
        // centred under the bars.
        pittore.drawText(QRectF(alto.x(), alto.y() + barre, larghezza, d->px(kTestoBarreMm)), Qt::AlignCenter,
                         QLatin1Char('*') + b.dati.toUpper() + QLatin1Char('*'));
    }
    // Only text is drawn after this transform, so its layout positions get the margin offset and
    // the shrink.
    pittore.translate(origine);
    pittore.scale(d->scala, d->scala);
    for (const auto& s : d->scritte) {
        if (s.pagina != pagina) continue;
        pittore.setFont(s.font);
        pittore.drawText(s.punto, s.testo);
    }
    pittore.restore();
}

void impostaCarta(QPrinter& stampante, const QSizeF& cartaMm) {
    // The page size is always given upright and the orientation carries the turn, so a
    // wider-than-long size is treated as landscape.
    const bool orizzontale = cartaMm.width() > cartaMm.height();
    const QSizeF verticale = orizzontale ? cartaMm.transposed() : cartaMm;
    stampante.setPageLayout(
        QPageLayout(QPageSize(verticale, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    orizzontale ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

QImage immagineDelLavoro(const DocumentoStampa& lavoro, int dpi, int pagina) {
    // A 1×1 image serves only as a measuring device, so the layout uses the requested dpi for px
    // and font metrics.
    QImage misura(1, 1, QImage::Format_RGB32);
    // Dots per metre from dots per inch: 203 dpi gives 7992.
    const int dpm = qRound(dpi / 0.0254);
    misura.setDotsPerMeterX(dpm);
    misura.setDotsPerMeterY(dpm);
    const DisegnoLavoro disegno(lavoro, &misura);
    const QSizeF mm = disegno.cartaMm();
    // For example, an 80 mm wide roll at 203 dpi becomes an image 639 px wide.
    QImage immagine(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi), QImage::Format_RGB32);
    immagine.setDotsPerMeterX(dpm);
    immagine.setDotsPerMeterY(dpm);
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing, false);
    disegno.disegna(pittore, pagina);
    return immagine;
}

// Writes every page of every job into one PDF, each page with its own job's paper. An empty
// document never begins the painter, writes no file and returns true.
bool salvaInPdf(const DocumentoStampa& documento, const QString& percorso, QString* errore) {
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(percorso);
    stampante.setFullPage(true);
    QPainter pittore;
    bool iniziato = false;
    for (const DocumentoStampa& lavoro : documento.lavori()) {
        const DisegnoLavoro disegno(lavoro, &stampante);
        for (int pagina = 0; pagina < disegno.pagine(); ++pagina) {
            // The paper is set before begin for the first page and before newPage for the others,
            // so each new page takes the size of its own job.
            impostaCarta(stampante, disegno.cartaMm());
            if (!iniziato) {
                if (!pittore.begin(&stampante)) {
                    if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1.").arg(percorso);
                    return false;
                }
                iniziato = true;
            } else {
                stampante.newPage();
            }
            disegno.disegna(pittore, pagina);
        }
    }
    if (iniziato && !pittore.end()) {
        if (errore) *errore = QStringLiteral("Impossibile scrivere il file %1.").arg(percorso);
        return false;
    }
    return true;
}
