/*
 * Builds the weekly appointment book: the fixed slot labels, the Mondays a week can be chosen
 * from, and the cell table in which each booking is placed by its day offset and slot label. Each
 * booked cell is then coloured by comparing it with the cell above. The same table feeds the
 * printed week, or a single day, as DatiReport rows keyed Colonna0 onward. Labels are compared as
 * exact strings, so a booking is placed only when its ora equals one of fasce().
 */
#include "agenda/agenda.h"

#include <QLocale>
#include <utility>

namespace agenda {

namespace {

const QStringList kGiorni = {QStringLiteral("Lunedì"),    QStringLiteral("Martedì"),
                             QStringLiteral("Mercoledì"), QStringLiteral("Giovedì"),
                             QStringLiteral("Venerdì"),   QStringLiteral("Sabato"),
                             QStringLiteral("Domenica")};

QStringList creaFasce() {
    QStringList f;
    // From 08.00 to 20.30 inclusive in 15-minute steps: (1230 − 480) / 15 + 1 = 51 labels.
    for (int minuti = 8 * 60; minuti <= 20 * 60 + 30; minuti += 15) {
        int ora = minuti / 60;
        int min = minuti % 60;
        // Minute 930 gives ora 15 and min 30, which is written "15.20" in place of "15.30".
        if (ora == 15 && min == 30) min = 20;
        f << QStringLiteral("%1.%2").arg(ora, 2, 10, QLatin1Char('0')).arg(min, 2, 10, QLatin1Char('0'));
    }
    return f;
}

}  // namespace

const QStringList& fasce() {
    // Built on the first call and shared by every caller after it.
    static const QStringList f = creaFasce();
    return f;
}

QDate lunediDi(const QDate& giorno) {
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Sunday goes back 6 days and a Monday
    // stays where it is.
    return giorno.addDays(1 - giorno.dayOfWeek());
}

std::vector<QDate> settimane(const QDate& oggi) {
    const QDate corrente = lunediDi(oggi);
    std::vector<QDate> lunedi;
    // i from −7 to 29 gives 37 Mondays, and index 7 is the current week.
    for (int i = -7; i <= 29; ++i) lunedi.push_back(corrente.addDays(7 * i));
    return lunedi;
}

QString voceSettimana(const QDate& lunedi) {
    return lunedi.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("   Lunedì");
}

QString intestazioneGiorno(const QDate& giorno) {
    // dayOfWeek() − 1 indexes kGiorni, which starts at Monday = 0.
    return kGiorni.at(giorno.dayOfWeek() - 1) + QStringLiteral(" (") +
           giorno.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
}

QStringList fasceTra(const QString& prima, const QString& ultima) {
    qsizetype da = fasce().indexOf(prima);
    qsizetype a = fasce().indexOf(ultima);
    if (da < 0 || a < 0) return {};
    // The swap gives the same range whichever end was picked first: "09.00" to "08.30" yields
    // 08.30, 08.45 and 09.00.
    if (da > a) std::swap(da, a);
    return fasce().mid(da, a - da + 1);
}

std::vector<std::vector<Cella>> settimana(const QDate& lunedi, const std::vector<Appuntamento>& appuntamenti,
                                          bool dettagli) {
    std::vector<std::vector<Cella>> celle(static_cast<size_t>(fasce().size()), std::vector<Cella>(7));
    for (const Appuntamento& a : appuntamenti) {
        // giorno is the offset from lunedi, 0 for Monday to 6 for Sunday.
        const qint64 giorno = lunedi.daysTo(a.giorno);
        const qsizetype riga = fasce().indexOf(a.ora);
        if (giorno < 0 || giorno > 6 || riga < 0) continue;
        Cella& c = celle[static_cast<size_t>(riga)][static_cast<size_t>(giorno)];
        // Bookings that share a slot are appended one after another in the same cell. With
        // dettagli, each one gets its time in front and its note after.
        if (dettagli) c.testo += a.ora + QLatin1Char(')');
        c.testo += a.descrizione + QLatin1Char('\n');
        if (dettagli) c.testo += QStringLiteral("          (") + a.note + QLatin1Char(')');
        c.id.push_back(a.id);
    }
    // The loop goes day by day and compares each booked cell only with the cell directly above it.
    // An empty cell above gives Semplice, the same text gives Continuazione, and anything else
    // gives Diversa. Unbooked cells stay Libera.
    for (size_t g = 0; g < 7; ++g)
        for (size_t r = 0; r < celle.size(); ++r) {
            Cella& c = celle[r][g];
            if (c.id.empty()) continue;
            const Cella* sopra = r > 0 ? &celle[r - 1][g] : nullptr;
            if (!sopra || sopra->id.empty())
                c.colore = Colore::Semplice;
            else if (sopra->testo == c.testo ||
                     // with details each cell starts with its own time: compare what follows
                     (dettagli && sopra->testo.section(QLatin1Char(')'), 1, -1) ==
                                      c.testo.section(QLatin1Char(')'), 1, -1)))
                c.colore = Colore::Continuazione;
            else
                c.colore = Colore::Diversa;
        }
    return celle;
}

std::vector<qint64> daCancellare(const std::vector<Appuntamento>& appuntamenti, const QDate& giorno,
                                 const QStringList& fasceScelte) {
    std::vector<qint64> id;
    // A booking matches on its exact date and on a label listed in fasceScelte, and the result
    // keeps the order of appuntamenti.
    for (const Appuntamento& a : appuntamenti)
        if (a.giorno == giorno && fasceScelte.contains(a.ora)) id.push_back(a.id);
    return id;
}

namespace {

QString suUnaRiga(const QString& testo) {
    // Blank lines are dropped, the rest are joined with "; " and the runs of whitespace are
    // collapsed, so a cell prints on one line.
    return testo.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral("; ")).simplified();
}

}  // namespace

DatiReport datiSettimana(const QDate& lunedi, const std::vector<std::vector<Cella>>& celle) {
    // Report field names, unaccented, unlike the headings they carry.
    static const char* campi[] = {"Lunedi",  "Martedi", "Mercoledi", "Giovedi",
                                  "Venerdi", "Sabato",  "Domenica"};
    DatiReport d;
    d.fisso[QStringLiteral("Ora")] = QStringLiteral("Ora");
    for (int g = 0; g < 7; ++g)
        d.fisso[QString::fromLatin1(campi[g])] = intestazioneGiorno(lunedi.addDays(g));
    for (size_t r = 0; r < celle.size(); ++r) {
        DatiReport::Riga riga;
        // Colonna0 is the slot label, and Colonna1 to Colonna7 are Monday to Sunday.
        riga[QStringLiteral("Colonna0")] = fasce().at(static_cast<qsizetype>(r));
        for (size_t g = 0; g < 7; ++g)
            riga[QStringLiteral("Colonna%1").arg(g + 1)] = suUnaRiga(celle[r][g].testo);
        d.righe.push_back(riga);
    }
    return d;
}

DatiReport datiGiorno(const QDate& lunedi, const std::vector<std::vector<Cella>>& celle, int giorno) {
    DatiReport d;
    d.fisso[QStringLiteral("Ora")] = QStringLiteral("Ora");
    // giorno (0 = Monday) picks both the heading's date and the column of cells.
    d.fisso[QStringLiteral("Giorno")] = intestazioneGiorno(lunedi.addDays(giorno));
    for (size_t r = 0; r < celle.size(); ++r)
        d.righe.push_back(
            {{QStringLiteral("Colonna0"), fasce().at(static_cast<qsizetype>(r))},
             {QStringLiteral("Colonna1"), suUnaRiga(celle[r][static_cast<size_t>(giorno)].testo)}});
    return d;
}

}  // namespace agenda
