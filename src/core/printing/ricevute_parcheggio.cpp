/*
 * Turns what the desk knows at print time into parking receipts: entry tickets on the 80 mm roll
 * or on A6, a reprint of an entry, and exit receipts on the roll or on A6. Each public layout
 * writes the company header, the vehicle lines, the rate lines from righeTariffa and some closing
 * text, and calls fine() where a print job ends. The Layout value passed to the shared helpers
 * decides where the header starts, where a euro sign appears and which rate lines are written.
 * Font, size and bold are state kept by the document from one call to the next, so the order of
 * the helper calls shapes the look. Two more helpers build the cash machine line and pull the
 * plate out of a vehicle text.
 */
#include "printing/ricevute_parcheggio.h"

#include "common/date_italiane.h"
#include "parking/ingresso.h"
#include "shell/routine_condivise.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <utility>

namespace ricevute_parcheggio {

namespace {

// Bar code font: rigaCodice draws the plate in it through codiceABarre.
const QString kFontCodice = QStringLiteral("IDAutomationHC39M");
// dataConSpunta prints "  R" in this font on every copy after the first.
const QString kFontSimboli = QStringLiteral("Wingdings 2");
const QString kCourier = QStringLiteral("Courier New");

enum class Layout { IngressoTermico, IngressoA6, Ristampa, UscitaTermica, UscitaA6 };

bool eIngresso(Layout l) {
    return l == Layout::IngressoTermico || l == Layout::IngressoA6 || l == Layout::Ristampa;
}

// F(x): "#,##0.00"
QString f(const Importo& x) {
    return x.formatoMigliaia();
}

// A stay paid before its exit: what it had paid and what this exit takes.
void righePagatoPrima(DocumentoStampa& d, const Uscita& u) {
    // Nothing is printed when nothing, or less than nothing, was paid before.
    if (u.giaPagato <= Importo()) return;
    d.riga(QStringLiteral("Gia' Pagato: ") + f(u.giaPagato));
    // Clamped at zero: 20,00 already paid on a 15,00 stay prints 0,00, not a negative amount.
    d.riga(QStringLiteral("Da Pagare  : ") + f(std::max(Importo(), u.costo - u.giaPagato)));
}

// Words in lines of at most `larghezza` characters; a longer word is cut.
QStringList aCapoSulleParole(const QString& testo, int larghezza) {
    QStringList righe;
    QString corrente;
    // SkipEmptyParts makes runs of spaces count as one.
    for (QString parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word longer than the width first flushes the open line, then is cut into pieces; with
        // width 5, "abcdefgh" gives "abcde" and "fgh" goes on as an ordinary word.
        while (parola.size() > larghezza) {
            if (!corrente.isEmpty()) righe << std::exchange(corrente, QString());
            righe << parola.left(larghezza);
            parola = parola.mid(larghezza);
        }
        if (corrente.isEmpty())
            corrente = parola;
        else if (corrente.size() + 1 + parola.size() <= larghezza)
            corrente += QLatin1Char(' ') + parola;
        else
            righe << std::exchange(corrente, parola);
    }
    // The open line is always appended, so empty text still yields one empty line; righeDettaglio
    // relies on last() existing.
    righe << corrente;
    return righe;
}

// "Dettaglio prezzo": each step of the working with its amount at the right
// edge of the receipt's 39 columns, in a fixed-width font so they line up.
void righeDettaglio(DocumentoStampa& d, const Uscita& u, const QString& carattereDopo) {
    if (u.dettaglio.empty()) return;
    // The amount takes the last 10 of the 39 columns; the text wraps at 28, so at least one space
    // stays before the amount.
    constexpr int kLarghezza = 39;
    constexpr int kImporto = 10;
    d.font(kCourier);
    d.riga(QStringLiteral("Dettaglio prezzo"));
    for (const PassoConteggio& p : u.dettaglio) {
        const QStringList righe = aCapoSulleParole(p.testo, kLarghezza - kImporto - 1);
        // Every wrapped line but the last prints on its own; the last is padded to 29 columns and
        // joined to the amount, right-justified in 10.
        for (int i = 0; i + 1 < righe.size(); ++i) d.riga(righe[i]);
        d.riga(righe.last().leftJustified(kLarghezza - kImporto) +
               Conteggio::testoImporto(p.importo).rightJustified(kImporto));
    }
    // Gives back the caller's font, since this section switched to Courier.
    d.font(carattereDopo);
}

// Gives the same text as f; righeTariffa uses both names.
QString comeMostrato(const Importo& x) {
    return x.formatoMigliaia();
}

void intestazione(DocumentoStampa& d, const Stile& s, Layout layout) {
    const QString& prima = s.intestazione[0];
    const double l1 = prima.size();
    // The first line is centred in 30 columns on the thermal entry ticket; the other layouts use
    // (24 - l1) - l1/4. For 12 characters both give 9; for 16 characters they give 7 and 4.
    const double c1 = layout == Layout::IngressoTermico ? (30 - l1) / 2 : (24 - l1) - l1 / 4;
    d.font(s.carattere).punti(14).grassetto(true);
    d.testo(DocumentoStampa::colonna(c1), prima).aCapo();
    if (!eIngresso(layout)) d.grassetto(false);
    d.punti(10);
    for (int i = 1; i < 4; ++i) {
        const QString& riga = s.intestazione[size_t(i)];
        d.testo(DocumentoStampa::colonna((40.0 - riga.size()) / 2), riga).aCapo();
    }
}

void rigaBirillo(DocumentoStampa& d, const Stile& s, const QString& birillo) {
    // Without cones nothing changes, so the font, size and bold left by intestazione stay in
    // force.
    if (!s.birilli) return;
    d.font(s.carattere).punti(18).grassetto(true);
    d.testo(DocumentoStampa::colonna((22.0 - birillo.size()) / 2), birillo).aCapo();
}

// The plate between stars in the bar code font, centred within the set width.
void rigaCodice(DocumentoStampa& d, const Stile& s, const QString& targa, bool arrotonda) {
    const int differenza = s.larghezzaCodice - int(targa.size());
    // Halves are rounded only when asked: width 10 and a 7-character plate give 1.5, so nearbyint
    // in the default mode gives 2 and integer division gives 1.
    const int spazi = arrotonda ? static_cast<int>(std::nearbyint(differenza / 2.0)) : differenza / 2;
    d.font(kFontCodice).punti(12).codiceABarre(targa, spazi).aCapo();
}

void testoFinale(DocumentoStampa& d, const Stile& s) {
    // The shared routine wraps at 55 characters; each resulting line loses any carriage return
    // before it prints.
    const QString a_capo = a_capo_parole(s.testoFinale, 55);
    const QStringList righe = a_capo.split(QLatin1Char('\n'));
    for (const QString& r : righe) d.riga(QString(r).remove(QLatin1Char('\r')));
}

void datiCliente(DocumentoStampa& d, const QString& cliente, const QString& cellulare, const QString& altro) {
    // Without a client name the whole block is left out, phone and other note included.
    if (cliente.isEmpty()) return;
    d.riga(QStringLiteral("Cliente: ") + cliente);
    d.riga(QStringLiteral("Cellulare: ") + cellulare);
    d.riga(QStringLiteral("Altro: ") + altro);
}

QString dataDiOggi(const QDate& oggi) {
    return QStringLiteral("Data   :") + date_italiane::formatoData(oggi);
}

// "hh:mm" one hour less when its hours are above zero.
QString unOraInMeno(const QString& tempo) {
    // "02:30" becomes "01:30" and "1:15" becomes "00:15". Text with no colon, a leading colon,
    // hours that are not a number or hours of zero comes back unchanged.
    const int dueP = tempo.indexOf(QLatin1Char(':'));
    if (dueP <= 0) return tempo;
    bool ok = false;
    const int ore = tempo.left(dueP).toInt(&ok);
    if (!ok || ore <= 0) return tempo;
    return QStringLiteral("%1").arg(ore - 1, 2, 10, QLatin1Char('0')) + tempo.mid(dueP);
}

// stampaRighe always prints a and b, even when empty, so every layout keeps its height; the
// tolerance line prints only when conTolleranza is set.
struct Righe {
    QString a;
    QString b;
    QString tolleranza;  // a third line, only some layouts
    bool conTolleranza = false;
};

// u is null for the entry layouts; on exits it switches the night, day, convention and custom
// lines to their forms with days, time or unit cost.
Righe righeTariffa(Layout layout, const Stile& s, const Tariffe& t, const Uscita* u) {
    const tariffe::Pannello& p = t.pannello;
    const GenereSosta tipo = t.tipo.genere;
    const bool a6 = layout == Layout::IngressoA6 || layout == Layout::UscitaA6;
    // This sign serves the night and day exit lines: none on either A6 layout or on the reprint.
    const QString euro = (a6 || layout == Layout::Ristampa) ? QString() : QStringLiteral("€ ");
    const QString primaOra = QStringLiteral("1° ora ");
    const QString secondaOra = QStringLiteral("2° ora ");
    const QString eSuccessive = QStringLiteral(" e successive.");
    Righe r;
    // When tolerance is off, the line still prints, with 0 minutes.
    const QString tolleranza =
        QStringLiteral("Tolleranza Min. ") +
        (p.tolleranzaAttiva ? QString::number(p.tolleranzaMinuti) : QStringLiteral("0"));

    if (tipo == GenereSosta::Orario) {
        // The hourly lines follow a different rule: the sign is left out on the A6 exit and on the
        // reprint but kept on the A6 entry.
        const QString euroOrario =
            (layout == Layout::UscitaA6 || layout == Layout::Ristampa) ? QString() : QStringLiteral("€ ");
        if (p.tariffaFestiva) {
            r.a = primaOra + euroOrario + comeMostrato(p.festivo) + QStringLiteral(" - (Festivo)");
            r.b = secondaOra + euroOrario + comeMostrato(p.festivo) + eSuccessive;
            if (layout == Layout::Ristampa) r.tolleranza = tolleranza, r.conTolleranza = true;
        } else if (t.ausiliaria && (layout == Layout::IngressoTermico || layout == Layout::IngressoA6)) {
            r.a = primaOra + QStringLiteral("€ ") + f(t.ausiliaria->first);
            r.b = secondaOra + QStringLiteral("€ ") + f(t.ausiliaria->second) +
                  (layout == Layout::IngressoA6 ? QString() : eSuccessive);
        } else {
            r.a = primaOra + euroOrario + comeMostrato(p.primaOra);
            r.b = secondaOra + euroOrario + comeMostrato(p.oreSuccessive) + eSuccessive;
            if (layout == Layout::IngressoTermico || layout == Layout::Ristampa)
                r.tolleranza = tolleranza, r.conTolleranza = true;
        }
    } else if (tipo == GenereSosta::Speciale) {
        // On a reprint a special stay prints no rate lines, only the two empty lines from
        // stampaRighe.
        if (layout == Layout::Ristampa) return r;
        const QString euroSpeciale = a6 ? QString() : QStringLiteral("€ ");
        if (p.tariffaFestiva) {
            r.a = primaOra + euroSpeciale + f(p.festivo) + QStringLiteral(" - (Festivo)");
            r.b = secondaOra + euroSpeciale + f(p.festivo) + eSuccessive;
        } else {
            // Entry tickets take cifraSpeciale off and exits a fixed 1 euro: a first hour of 3,00
            // with cifraSpeciale 0,50 shows 2,50 on entry and 2,00 on exit.
            const Importo c = eIngresso(layout) ? s.cifraSpeciale : Importo::daEuro(1);
            r.a = primaOra + euroSpeciale + f(p.primaOra - c) + QStringLiteral(" - (Riduzione)");
            r.b = secondaOra + euroSpeciale + f(p.oreSuccessive - c) + eSuccessive;
        }
    } else if (tipo == GenereSosta::Notturno) {
        if (u) {
            const Importo notte = s.notteComeGiorno ? p.giornaliero : p.notturno;
            r.a = QStringLiteral("Intera Notte ") + euro + comeMostrato(notte) +
                  QStringLiteral(" X giorni/Ore ") + u->giorniOTempo;
        } else {
            r.a = QStringLiteral("Intera Notte € ") + comeMostrato(p.notturno);
        }
    } else if (tipo == GenereSosta::Giornaliero) {
        if (u)
            r.a = QStringLiteral("Intero Giorno ") + euro + comeMostrato(p.giornaliero) +
                  (a6 ? QStringLiteral(" X giorni ") : QStringLiteral(" X giorni/Ore ")) + u->giorniOTempo;
        else
            r.a = QStringLiteral("Intero Giorno € ") + comeMostrato(p.giornaliero);
    } else if (tipo == GenereSosta::Convenzione) {
        if (u) {
            // Compares the two "hh:mm" texts as strings, which orders them by time only when both
            // share the same zero-padded form.
            const bool entro = u->tempoTrascorso <= u->tempoLibero;
            // Past the free time the shown time is one hour less: "03:10" prints as "02:10".
            const QString tempo = entro ? u->tempoTrascorso : unOraInMeno(u->tempoTrascorso);
            QString etichetta;
            if (a6)
                etichetta =
                    entro ? QStringLiteral(" Tempo di Permanenza ") : QStringLiteral(" Tempo di Eccedenza ");
            else
                etichetta = entro ? QStringLiteral(" T. Perman. ") : QStringLiteral(" T. Eccede. ");
            r.a = QStringLiteral("Convenzione ") + comeMostrato(p.convenzioneOFrazione) + etichetta + tempo;
        } else if (layout == Layout::IngressoA6) {
            r.a = QStringLiteral("Convenzione ") + f(t.importoConvenzione);
        } else {
            r.a = QStringLiteral("Conv. ") + t.nomeConvenzione + QStringLiteral(" - ") +
                  f(t.importoConvenzione);
        }
    } else if (tipo == GenereSosta::Personalizzato) {
        r.a = QStringLiteral("Tariffa Libera ");
        if (u) {
            // Prints "(>>PAGATO<<)" when paid and "()" when not.
            r.a += QStringLiteral(" (") + (u->pagato ? QStringLiteral(">>PAGATO<<") : QString()) +
                   QLatin1Char(')');
            const int d = u->giorniPersonalizzato;
            // A zero custom amount falls back to the whole cost: 30,00 over 3 days shows a unit
            // cost of 10,00.
            const Importo a = u->importoPersonalizzato.zero() ? u->costo : u->importoPersonalizzato;
            r.b = QStringLiteral("N. Giorni: ") + QString::number(d) + QStringLiteral("  Costo Unit.:") +
                  f(a.divisoPer(d));
        }
    }
    return r;
}

void stampaRighe(DocumentoStampa& d, const Righe& r) {
    d.riga(r.a);
    d.riga(r.b);
    if (r.conTolleranza) d.riga(r.tolleranza);
}

QString lineaVeicolo(const Ingresso& i) {
    return QStringLiteral("Veicolo:") + i.marca + QLatin1Char(' ') + i.modello + QStringLiteral(" (") +
           i.targa + QLatin1Char(')');
}

// The vehicle lines of an entry receipt, its bar code and the dash line that opens the rates.
void corpoIngresso(DocumentoStampa& d, const Stile& s, const Ingresso& i, const QString& categoria,
                   bool arrotonda, int trattini) {
    d.riga(dataDiOggi(i.oggi));
    d.riga(lineaVeicolo(i));
    d.riga(QStringLiteral("Entrata:") + i.oraEntrata);
    d.riga(QStringLiteral("Tipo V.:") + categoria);
    d.grassetto(false).aCapo();
    rigaCodice(d, s, i.targa, arrotonda);
    d.font(s.carattere).punti(10).riga(QString(trattini, u'-'));
    d.grassetto(true);
}

// Bold: the season's greetings when wished, else an empty line.
void rigaAuguri(DocumentoStampa& d, const Stile& s) {
    d.grassetto(true);
    // The greeting starts at column 8; without it an empty bold line keeps the height.
    if (s.auguri) d.testo(8, QStringLiteral("Auguri di Buone Feste"));
    d.aCapo().grassetto(false);
}

void dataConSpunta(DocumentoStampa& d, const QDate& oggi, bool spunta) {
    d.testo(0, dataDiOggi(oggi));
    // The symbol font stays set afterwards, so the callers set their font again.
    if (spunta) d.font(kFontSimboli).testo(0, QStringLiteral("  R"));
    d.aCapo();
}

// A time whose minutes lost their trailing zero ("2.3") gets it back; "2:25" stays as it is.
QString tempoCompleto(const QString& tempo) {
    // One digit after "." or ":" gets a trailing zero: "2.3" becomes "2.30" and "12:5" becomes
    // "12:50", while "2:25" and "2" stay as they are.
    static const QRegularExpression kUnaCifra(QStringLiteral("^\\d+[.:]\\d$"));
    return kUnaCifra.match(tempo).hasMatch() ? tempo + QLatin1Char('0') : tempo;
}

// The board's exit time "9:05" as "09:05".
QString oraHHmm(const QString& ora) {
    // "H:mm" takes hours of one or two digits; text it cannot read prints as it came.
    const QTime t = QTime::fromString(ora, QStringLiteral("H:mm"));
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : ora;
}

}  // namespace

DocumentoStampa ingressoTermico(const Stile& s, const Tariffe& t, const Ingresso& i) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    const Righe righe = righeTariffa(Layout::IngressoTermico, s, t, nullptr);
    // At least one copy is printed even when the setting is zero or negative. Each copy ends with
    // fine(), so each is its own job.
    const int copie = std::max(1, s.copieIngresso);
    for (int copia = 1; copia <= copie; ++copia) {
        intestazione(d, s, Layout::IngressoTermico);
        rigaBirillo(d, s, i.birillo);
        d.punti(10).aCapo().grassetto(true);
        corpoIngresso(d, s, i, s.nomeCategoria ? i.categoria : QStringLiteral("Generico"), true, 60);
        stampaRighe(d, righe);
        datiCliente(d, i.cliente, i.cellulare, i.altro);
        d.aCapo();
        // Both labels are 13 characters, counting the trailing space of the second, so they end in
        // the same column; only the first copy, the client's, carries the final text.
        d.riga(QString(24, u' ') +
               (copia == 1 ? QStringLiteral("Copia Cliente") : QStringLiteral("Copia Garage ")));
        d.aCapo();
        d.grassetto(false).punti(8);
        if (copia == 1)
            testoFinale(d, s);
        else
            d.aCapo();
        d.punti(10).fine();
    }
    return d;
}

DocumentoStampa ingressoA6(const Stile& s, const Tariffe& t, const Ingresso& i) {
    DocumentoStampa d(DocumentoStampa::Formato::A6);
    const Righe righe = righeTariffa(Layout::IngressoA6, s, t, nullptr);
    const int copie = std::max(1, s.copieIngresso);
    // The sheet holds two halves, each repeating every copy. After each copy in the first half
    // comes a cut line of 44 characters, and a single fine() makes the whole sheet one job.
    for (int meta = 0; meta < 2; ++meta) {
        for (int copia = 1; copia <= copie; ++copia) {
            intestazione(d, s, Layout::IngressoA6);
            rigaBirillo(d, s, i.birillo);
            d.grassetto(false);
            d.punti(12).grassetto(true);
            corpoIngresso(d, s, i, i.categoria, false, 44);
            stampaRighe(d, righe);
            // When the closing text is hidden, an empty line takes its place so the halves keep
            // the same height.
            d.riga(s.mostraChiusura ? s.testoChiusura : QString());
            d.grassetto(false);
            if (meta == 0) d.aCapo().riga(QStringLiteral("+-").repeated(22));
        }
    }
    d.fine();
    return d;
}

DocumentoStampa ristampaIngresso(const Stile& s, const Tariffe& t, const Ingresso& i) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    intestazione(d, s, Layout::Ristampa);
    rigaBirillo(d, s, i.birillo);
    d.grassetto(false).punti(10).aCapo();
    d.grassetto(true);
    corpoIngresso(d, s, i, i.categoria, false, 39);
    stampaRighe(d, righeTariffa(Layout::Ristampa, s, t, nullptr));
    if (s.mostraChiusura) {
        // The closing text is split at its first comma into two lines: "Lun-Ven 8-20, Sab 8-13"
        // prints "Lun-Ven 8-20" and "Sab 8-13". With no comma the whole text prints, then an empty
        // line.
        const int virgola = s.testoChiusura.indexOf(QLatin1Char(','));
        d.riga(s.testoChiusura.left(virgola < 0 ? s.testoChiusura.size() : virgola).trimmed());
        d.riga(virgola < 0 ? QString() : s.testoChiusura.mid(virgola + 1).trimmed());
    } else {
        // Two empty lines keep the height the closing lines would have taken.
        d.aCapo().aCapo();
    }
    d.grassetto(false).punti(8);
    testoFinale(d, s);
    d.punti(10).fine();
    return d;
}

DocumentoStampa uscitaTermica(const Stile& s, const Tariffe& t, const Uscita& u) {
    DocumentoStampa d(DocumentoStampa::Formato::Termico80);
    const bool personalizzato = t.tipo.genere == GenereSosta::Personalizzato;
    // A custom stay with the vehicle still inside gets one more copy, and each copy gets the plate
    // as a bar code.
    const bool biglietto = personalizzato && !u.uscito;  // paid, the vehicle still inside
    const int copie = u.copie + (biglietto ? 1 : 0);
    const Righe righe = righeTariffa(Layout::UscitaTermica, s, t, &u);
    // The logo prints once, before the first copy.
    if (u.logo) {
        d.aCapo().aCapo().aCapo();
        d.immagine({u.percorsoLogo, 18, 0, 32, 12});
    }
    const QString costo = f(u.costo);
    for (int copia = 1; copia <= copie; ++copia) {
        intestazione(d, s, Layout::UscitaTermica);
        if (biglietto) {
            d.grassetto(false).aCapo();
            // The plate comes from the last 10 characters: "FIAT PANDA (AB123CD)" gives "
            // (AB123CD)", and targaDelVeicolo gives "AB123CD".
            rigaCodice(d, s, targaDelVeicolo(u.veicolo.right(10)), true);
            d.font(s.carattere).punti(10);
        }
        d.aCapo().grassetto(true).font(kCourier);
        dataConSpunta(d, u.oggi, copia > 1);
        d.font(kCourier);
        d.riga(QStringLiteral("Veicolo:") +
               (u.veicolo.size() < 24 ? u.veicolo
                                      : u.veicolo.left(12) + QStringLiteral("..") + u.veicolo.right(10)));
        d.riga(QStringLiteral("Entrata:") + u.oraEntrata);
        d.riga(QStringLiteral("Uscita :") + oraHHmm(u.oraUscita));
        d.riga(QStringLiteral("Tempo  :") + tempoCompleto(u.tempo));
        d.riga(QStringLiteral("Tipo V.:") + (s.nomeCategoria ? u.categoria : QStringLiteral("Generico")));
        d.punti(12).testo(0, QStringLiteral("Costo : € "));
        // The amount starts at column 17 minus its length, so it ends in the same column: "12,50"
        // starts at 12.
        d.testo(DocumentoStampa::colonna(17.0 - u.costo.formatoMigliaia().size()), costo).aCapo();
        d.punti(10).grassetto(false).font(s.carattere);
        righePagatoPrima(d, u);
        righeDettaglio(d, u, s.carattere);
        d.riga(QString(39, u'-'));
        stampaRighe(d, righe);
        // A line that reads as a zero hourly rate is left out, but an empty line takes its place.
        d.riga(u.testoOrario.trimmed() != QStringLiteral("Cifra Oraria pari a :0,00") ? u.testoOrario
                                                                                      : QString());
        rigaAuguri(d, s);
        // Client lines and the final text print only for a paid stay whose vehicle is still
        // inside.
        if (!u.uscito && u.pagato) {
            datiCliente(d, u.cliente, u.cellulare, u.altro);
            testoFinale(d, s);
        }
        d.aCapo().aCapo();
        // With tagliaRicevuta each copy is its own job; without it the copies share the job closed
        // after the loop.
        if (u.tagliaRicevuta) d.fine();
    }
    d.fine();
    return d;
}

DocumentoStampa uscitaA6(const Stile& s, const Tariffe& t, const Uscita& u) {
    DocumentoStampa d(DocumentoStampa::Formato::A6);
    const Righe righe = righeTariffa(Layout::UscitaA6, s, t, &u);
    const QString costo = f(u.costo);
    for (int meta = 0; meta < 2; ++meta) {
        // The A6 exit uses u.copie as it is, with no logo, no bar code and the vehicle text in
        // full. Its cut line is "+-" nineteen times plus "+", 39 characters.
        for (int copia = 1; copia <= u.copie; ++copia) {
            intestazione(d, s, Layout::UscitaA6);
            d.grassetto(false).punti(12).grassetto(true);
            dataConSpunta(d, u.oggi, copia > 1);
            d.font(s.carattere);
            d.riga(QStringLiteral("Veicolo:") + u.veicolo);
            d.riga(QStringLiteral("Entrata:") + u.oraEntrata);
            d.riga(QStringLiteral("Uscita :") + u.oraUscita);
            d.riga(QStringLiteral("Tempo  :") + u.tempo);
            d.riga(QStringLiteral("Tipo V.:") + u.categoriaSoggiorno);
            d.testo(0, QStringLiteral("Costo  :"));
            d.testo(DocumentoStampa::colonna(18.0 - u.costo.formatoMigliaia().size()), costo).aCapo();
            d.grassetto(false);
            righePagatoPrima(d, u);
            righeDettaglio(d, u, s.carattere);
            d.riga(QString(39, u'-'));
            stampaRighe(d, righe);
            if (!u.testoOrario.isEmpty()) d.riga(u.testoOrario);
            rigaAuguri(d, s);
            if (meta == 0) d.aCapo().riga(QStringLiteral("+-").repeated(19) + QLatin1Char('+'));
        }
    }
    d.fine();
    return d;
}

QString lineaCassaAutomatica(const Importo& valore) {
    // A zero amount gives an empty line.
    if (valore.zero()) return QString();
    const QString testo = valore.formatoMigliaia();
    const int virgola = testo.indexOf(QLatin1Char(','));
    // Thousands dots are removed before the words: "1.234,50" sends 1234 to importo_in_lettere,
    // and the cents "50" follow the slash.
    const QString interi = QString(testo.left(virgola)).remove(QLatin1Char('.'));
    return testo + QStringLiteral("  (") + importo_in_lettere(interi.toInt()) + QLatin1Char('/') +
           testo.mid(virgola + 1) + QLatin1Char(')');
}

QString targaDelVeicolo(const QString& veicolo) {
    // With no "(" the start is 0, so "AB123CD" comes back as "AB123C"; an empty text gives an
    // empty result.
    const int aperta = veicolo.indexOf(QLatin1Char('('));
    const int inizio = aperta + 1;
    return veicolo.mid(inizio, std::max<qsizetype>(0, veicolo.size() - inizio - 1));
}

}  // namespace ricevute_parcheggio
