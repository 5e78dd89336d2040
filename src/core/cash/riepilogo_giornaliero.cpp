/*
 * Lays out the day's cash summary: each period in the order opened, then the day's totals and each
 * operator's totals, both built by somma. Printed forms go through corpo and a Righe writer that
 * wraps text and right-aligns figures within a fixed column count, 40 on the roll and 80 on A4;
 * foglio writes the same content as spreadsheet rows. delGiorno and perOperatore work on pointers
 * into the Riepilogo's periods, valid only while that vector is alive and unchanged.
 */
#include "cash/riepilogo_giornaliero.h"

#include "cash/conteggio_cassa.h"
#include "common/date_italiane.h"
#include "shell/routine_condivise.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace riepilogo_giornaliero {

namespace {

using incassi::Tipo;

// Field widths in characters: with the separating space, count and amount take 5 + 1 + 12 = 18
// columns.
constexpr int kNumero = 5;    // the count column
constexpr int kImporto = 12;  // the amount column, at the right edge

QString ora(const QDateTime& quando) {
    return date_italiane::formatoOra(quando.time());
}

// What a period or a sum shows of each kind: only the kinds paid with, or every one.
bool mostraTipo(const incassi::Incassi& i, const incassi::Numeri& n, Tipo t, bool tutti) {
    // With tutti every kind shows even at zero; otherwise a kind shows when it has payments or a
    // nonzero amount.
    return tutti || n.diTipo(t) != 0 || !i.diTipo(t).zero();
}

int numeroTotale(const incassi::Numeri& n) {
    int totale = 0;
    // The count over every source and kind, matching the amount from Incassi::totale.
    for (int k = 0; k < incassi::kTipi; ++k) totale += n.diTipo(Tipo(k));
    return totale;
}

// Lines of one width: a text wrapped at the left, figures lined up at the right edge.
class Righe {
  public:
    Righe(DocumentoStampa& d, int larghezza) : m_d(d), m_larghezza(larghezza) {}

    // Wraps to the width less the indent and prefixes each wrapped line with it, so indented lines
    // still end within the width.
    void testo(const QString& t, int rientro = 0) {
        const QString margine(rientro, u' ');
        for (const QString& r : a_capo_parole(t, m_larghezza - rientro).split(u'\n')) m_d.riga(margine + r);
    }
    void titolo(const QString& t) {
        // Bold is switched off again after the title so later lines print plain.
        m_d.grassetto(true);
        testo(t);
        m_d.grassetto(false);
    }
    // The text, then the count (when given) and the amount at the right edge.
    void cifre(const QString& t, std::optional<int> numero, const Importo& importo, int rientro = 0) {
        colonne(t, numero ? QString::number(*numero) : QString(), importo.formatoMigliaia(), rientro);
    }
    void intestazioneTipi() {
        colonne(QStringLiteral("Tipo di pagamento"), QStringLiteral("N."), QStringLiteral("Importo"));
    }
    void separatore(QChar c) { m_d.riga(QString(m_larghezza, c)); }

    // The takings by kind and their total.
    void tipi(const incassi::Incassi& i, const incassi::Numeri& n, bool tutti) {
        intestazioneTipi();
        for (int k = 0; k < incassi::kTipi; ++k) {
            const Tipo t = Tipo(k);
            if (mostraTipo(i, n, t, tutti)) cifre(incassi::nome(t), n.diTipo(t), i.diTipo(t));
        }
        cifre(QStringLiteral("Totale incassi"), numeroTotale(n), i.totale());
    }

  private:
    // On a 40-column roll with a count the figures take 18 columns, leaving 40 - 18 - 1 = 21 for
    // the text; with no count the figures take 12 and the text 27. An indent of 2 narrows the text
    // by 2 and adds 2 spaces, so every line stays 40 wide.
    void colonne(const QString& t, const QString& numero, const QString& importo, int rientro = 0) {
        // with no count the text may run into its column
        const QString cifre = numero.isEmpty()
                                  ? importo.rightJustified(kImporto)
                                  : numero.rightJustified(kNumero) + u' ' + importo.rightJustified(kImporto);
        const int spazio = m_larghezza - int(cifre.size()) - 1 - rientro;
        const QString margine(rientro, u' ');
        QStringList righe = a_capo_parole(t, spazio).split(u'\n');
        // split always yields at least one element, so an empty text still gives a line to carry
        // the figures; earlier wrapped lines print alone above it.
        const QString ultima = righe.takeLast();
        for (const QString& r : righe) m_d.riga(margine + r);
        m_d.riga(margine + ultima.leftJustified(spazio) + u' ' + cifre);
    }

    DocumentoStampa& m_d;
    int m_larghezza;
};

void periodo(Righe& r, const Periodo& p, const QDate& giorno) {
    r.titolo(QStringLiteral("Cassa n. %1 - %2").arg(p.numero).arg(p.operatore));
    QString quando = QStringLiteral("Aperta ") + ora(p.apertura);
    // A period closed on the summary's day shows only the closing time; one closed on another day
    // shows the date too, cut to the first 16 characters of formatoDataOra.
    if (!p.chiusa)
        quando += QStringLiteral(" - ancora aperta");
    else if (p.chiusura.date() == giorno)
        quando += QStringLiteral(" - chiusa ") + ora(p.chiusura);
    else
        quando += QStringLiteral(" - chiusa il ") + date_italiane::formatoDataOra(p.chiusura).left(16);
    r.testo(quando);
    // False: a period lists only the kinds it was paid with.
    r.tipi(p.incassi, p.numeri, false);
    r.cifre(QStringLiteral("Fondo iniziale"), std::nullopt, p.iniziale);
    for (const Movimento& m : p.movimenti) {
        r.cifre(m.tipo + u' ' + ora(m.quando), std::nullopt, m.effetto);
        r.testo(QStringLiteral("Motivo: ") + m.motivo, 2);
    }
    // The voids' total and count come first, then each void indented under it with its object and
    // reason.
    Importo storni;
    for (const Storno& s : p.storni) storni += s.importo;
    r.cifre(QStringLiteral("Storni"), int(p.storni.size()), storni);
    for (const Storno& s : p.storni) {
        r.cifre(ora(s.quando) + u' ' + s.azione, std::nullopt, s.importo, 2);
        r.testo(s.oggetto + QStringLiteral(" (") + s.operatore + u')', 4);
        r.testo(QStringLiteral("Motivo: ") + (s.motivo.isEmpty() ? QStringLiteral("nessuno") : s.motivo), 4);
    }
    // Open: the running expected cash; closed after a blind count: expected, counted and the
    // difference with its note; closed without a count: only the amount recorded.
    if (!p.chiusa) {
        r.cifre(QStringLiteral("Contanti attesi finora"), std::nullopt, p.contantiAttesi);
    } else if (p.differenza) {
        r.cifre(QStringLiteral("Contanti attesi"), std::nullopt, p.contantiAttesi);
        r.cifre(QStringLiteral("Contati"), std::nullopt, p.rilevato);
        r.testo(conteggio_cassa::testoDifferenza(*p.differenza));
        if (!p.notaConteggio.isEmpty()) r.testo(QStringLiteral("Nota: ") + p.notaConteggio, 2);
    } else {
        r.cifre(QStringLiteral("Rilevato senza conteggio"), std::nullopt, p.rilevato);
    }
}

void totali(Righe& r, const Somma& s, bool tuttiITipi) {
    r.tipi(s.incassi, s.numeri, tuttiITipi);
    r.cifre(QStringLiteral("Versamenti/Prelievi"), std::nullopt, s.movimenti);
    r.cifre(QStringLiteral("Storni"), s.storni, s.importoStorni);
    // The difference line appears only when at least one period was counted blind; otherwise a
    // zero would look like an even count.
    if (s.contate > 0)
        r.testo(QStringLiteral("Differenze di cassa: ") + conteggio_cassa::testoDifferenza(s.differenze));
}

void corpo(DocumentoStampa& d, const Riepilogo& rp, int larghezza) {
    Righe r(d, larghezza);
    if (!rp.intestazione.isEmpty()) r.titolo(rp.intestazione);
    r.titolo(QStringLiteral("RIEPILOGO GIORNALIERO"));
    r.testo(QStringLiteral("Giorno: ") + date_italiane::formatoData(rp.giorno));
    r.testo(QStringLiteral("Stampato il ") + date_italiane::formatoDataOra(rp.letto).left(16));
    r.separatore(u'=');
    // The heading and day totals still print when no period was opened.
    if (rp.periodi.empty()) r.testo(QStringLiteral("Nessuna cassa aperta in questo giorno."));
    for (const Periodo& p : rp.periodi) {
        periodo(r, p, rp.giorno);
        r.separatore(u'-');
    }
    int aperte = 0;
    // Periods still open, shown beside the number of periods.
    for (const Periodo& p : rp.periodi) aperte += p.chiusa ? 0 : 1;
    r.titolo(QStringLiteral("TOTALE GIORNATA"));
    r.testo(QStringLiteral("Casse: %1, ancora aperte: %2").arg(rp.periodi.size()).arg(aperte));
    // The day's totals list every kind, even at zero; operators' totals list only the kinds used.
    totali(r, delGiorno(rp), true);
    r.separatore(u'=');
    r.titolo(QStringLiteral("PER OPERATORE"));
    for (const auto& [operatore, s] : perOperatore(rp)) {
        r.titolo(operatore);
        totali(r, s, false);
    }
}

}  // namespace

// Adds the periods cell by cell across the 4 by 5 tables, plus moves and voids; differences and
// contate come only from periods with a difference. An empty list gives all zeros.
Somma somma(const std::vector<const Periodo*>& periodi) {
    Somma s;
    for (const Periodo* p : periodi) {
        for (int f = 0; f < incassi::kFonti; ++f)
            for (int t = 0; t < incassi::kTipi; ++t) {
                s.incassi.aggiungi(incassi::Fonte(f), Tipo(t), p->incassi.di(incassi::Fonte(f), Tipo(t)));
                s.numeri.aggiungi(incassi::Fonte(f), Tipo(t), p->numeri.di(incassi::Fonte(f), Tipo(t)));
            }
        for (const Movimento& m : p->movimenti) s.movimenti += m.effetto;
        for (const Storno& st : p->storni) s.importoStorni += st.importo;
        s.storni += int(p->storni.size());
        if (p->differenza) {
            s.differenze += *p->differenza;
            ++s.contate;
        }
    }
    return s;
}

Somma delGiorno(const Riepilogo& r) {
    std::vector<const Periodo*> tutti;
    for (const Periodo& p : r.periodi) tutti.push_back(&p);
    return somma(tutti);
}

std::vector<std::pair<QString, Somma>> perOperatore(const Riepilogo& r) {
    // A linear search keeps operators in first-opening order: periods of A, B, A give groups A
    // with the first and third, then B with the second.
    std::vector<std::pair<QString, std::vector<const Periodo*>>> gruppi;
    for (const Periodo& p : r.periodi) {
        auto g =
            std::find_if(gruppi.begin(), gruppi.end(), [&](const auto& x) { return x.first == p.operatore; });
        // insert at the end returns an iterator to the new group, so the push_back below fills it.
        if (g == gruppi.end()) g = gruppi.insert(gruppi.end(), {p.operatore, {}});
        g->second.push_back(&p);
    }
    std::vector<std::pair<QString, Somma>> risultato;
    for (const auto& [operatore, periodi] : gruppi) risultato.emplace_back(operatore, somma(periodi));
    return risultato;
}

DocumentoStampa rotolo(const Riepilogo& r) {
    // Size 8 is what lets 40 columns of the fixed-width font fit the roll.
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    d.carattere(kCarattere, kPuntiRotolo);
    corpo(d, r, kColonneRotolo);
    // A final blank line after the body.
    d.aCapo();
    return d.fine();
}

DocumentoStampa a4(const Riepilogo& r) {
    DocumentoStampa d(DocumentoStampa::Formato::A4);
    d.carattere(kCarattere, kPuntiA4);
    corpo(d, r, kColonneA4);
    // Four blank lines leave room above the signature line.
    for (int i = 0; i < 4; ++i) d.aCapo();
    d.riga(QStringLiteral("  Firma ____________________"));
    return d.fine();
}

foglio_calcolo::Foglio foglio(const Riepilogo& r) {
    using foglio_calcolo::Valore;
    foglio_calcolo::Foglio f;
    f.nome = QStringLiteral("Riepilogo giornaliero");
    // Each pair is a column heading and its width.
    f.colonne = {{QStringLiteral("Giorno"), 11},    {QStringLiteral("Cassa"), 7},
                 {QStringLiteral("Operatore"), 16}, {QStringLiteral("Voce"), 20},
                 {QStringLiteral("Dettaglio"), 36}, {QStringLiteral("N."), 6},
                 {QStringLiteral("Importo"), 13},   {QStringLiteral("Motivo"), 36}};
    // Every row carries the summary's day in its first column; an empty Valore leaves a cell
    // blank.
    const auto riga = [&](Valore cassa, const QString& operatore, const QString& voce,
                          const QString& dettaglio, Valore numero, Valore importo,
                          const QString& motivo = QString()) {
        f.righe.push_back({r.giorno, cassa, operatore, voce, dettaglio, numero, importo, motivo});
    };
    // Kind rows follow the same show-or-hide rule as the printed form.
    const auto tipi = [&](Valore cassa, const QString& operatore, const QString& voce,
                          const incassi::Incassi& i, const incassi::Numeri& n, bool tutti) {
        for (int k = 0; k < incassi::kTipi; ++k)
            if (mostraTipo(i, n, Tipo(k), tutti))
                riga(cassa, operatore, voce, incassi::nome(Tipo(k)), qint64(n.diTipo(Tipo(k))),
                     i.diTipo(Tipo(k)));
    };
    for (const Periodo& p : r.periodi) {
        const Valore cassa = p.numero;
        riga(cassa, p.operatore, QStringLiteral("Fondo iniziale"),
             QStringLiteral("aperta alle ") + ora(p.apertura), {}, p.iniziale);
        tipi(cassa, p.operatore, QStringLiteral("Incasso"), p.incassi, p.numeri, false);
        for (const Movimento& m : p.movimenti)
            riga(cassa, p.operatore, m.tipo, QStringLiteral("alle ") + ora(m.quando), {}, m.effetto,
                 m.motivo);
        for (const Storno& s : p.storni)
            riga(cassa, s.operatore, QStringLiteral("Storno"), s.azione + QStringLiteral(": ") + s.oggetto,
                 {}, s.importo, s.motivo);
        if (!p.chiusa) {
            riga(cassa, p.operatore, QStringLiteral("Contanti attesi"), QStringLiteral("cassa ancora aperta"),
                 {}, p.contantiAttesi);
        } else if (p.differenza) {
            const QString chiusa = QStringLiteral("chiusa alle ") + ora(p.chiusura);
            riga(cassa, p.operatore, QStringLiteral("Contanti attesi"), chiusa, {}, p.contantiAttesi);
            riga(cassa, p.operatore, QStringLiteral("Contati"), chiusa, {}, p.rilevato);
            riga(cassa, p.operatore, QStringLiteral("Differenza"),
                 conteggio_cassa::nomeEsito(conteggio_cassa::esito(*p.differenza)), {}, *p.differenza,
                 p.notaConteggio);
        } else {
            riga(cassa, p.operatore, QStringLiteral("Rilevato"), QStringLiteral("senza conteggio"), {},
                 p.rilevato);
        }
    }
    // Totals rows leave the Cassa cell blank; tutti is true for the day and false for each
    // operator, as in print.
    const auto totali = [&](const QString& operatore, const QString& voce, const Somma& s, bool tutti) {
        tipi({}, operatore, voce, s.incassi, s.numeri, tutti);
        riga({}, operatore, voce, QStringLiteral("Versamenti/Prelievi"), {}, s.movimenti);
        riga({}, operatore, voce, QStringLiteral("Storni"), qint64(s.storni), s.importoStorni);
        if (s.contate > 0)
            riga({}, operatore, voce, QStringLiteral("Differenze di cassa"), qint64(s.contate), s.differenze);
    };
    totali(QStringLiteral("Tutti"), QStringLiteral("Totale giornata"), delGiorno(r), true);
    for (const auto& [operatore, s] : perOperatore(r))
        totali(operatore, QStringLiteral("Totale operatore"), s, false);
    // The heading, when set, is added to the sheet's sotto list.
    if (!r.intestazione.isEmpty()) f.sotto.push_back({2, {r.intestazione}, true});
    return f;
}

// Tries the bare name first, then " 2", " 3" and so on, returning the first path not present; the
// loop ends only when such a name is found.
QString fileLibero(const QString& cartella, const QDate& giorno, const QDateTime& adesso) {
    const QDir dir(cartella);
    for (int numero = 1;; ++numero) {
        // The time uses dots, not colons, which some file systems refuse in names.
        const QString nome = QStringLiteral("Riepilogo giornaliero %1 (%2)%3.xlsx")
                                 .arg(giorno.toString(QStringLiteral("dd_MM_yyyy")),
                                      adesso.toString(QStringLiteral("HH.mm.ss")),
                                      numero > 1 ? QStringLiteral(" %1").arg(numero) : QString());
        if (!QFileInfo::exists(dir.filePath(nome))) return dir.filePath(nome);
    }
}

}  // namespace riepilogo_giornaliero
