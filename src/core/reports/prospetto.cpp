/*
 * Classifies stays by the first 14 characters of their kind text and adds counts and amounts per
 * kind into the totals. It also computes the figures the report shows: the VAT contained in the
 * takings, the top of the week chart's scale, a week's peak, the busiest hour band and the bounds
 * of a month. Both row types go through one template that receives the amount to sum as a
 * function. Ordinary stays sum their cost, and convention stays sum the garage's own amount.
 */
#include "reports/prospetto.h"

#include <QHash>
#include <algorithm>

namespace prospetto {

namespace {

// The names are in the enum's order: index i names Tipologia(i), and both tipologia and nome rely
// on that.
const std::array<QString, kTipologieContate> kNomi = {
    QStringLiteral("Orario"),         QStringLiteral("Notturno"),       QStringLiteral("Giornaliero"),
    QStringLiteral("In Convenzione"), QStringLiteral("Personalizzato"), QStringLiteral("Speciale")};

template <typename Righe, typename Importo_>
Totali somma(const Righe& righe, Importo_ importo) {
    Totali t;
    // a report has a handful of kinds over many rows: each text is told apart once
    QHash<QString, Tipologia> tipologie;
    for (const auto& r : righe) {
        t.entrate += importo(r);
        auto nota = tipologie.constFind(r.tipoAssistenza);
        // On a miss the kind is computed and stored. insert returns an iterator to the new entry,
        // so *nota is valid in both cases.
        if (nota == tipologie.cend()) nota = tipologie.insert(r.tipoAssistenza, tipologia(r.tipoAssistenza));
        t.dettagli.aggiungi(*nota, importo(r));
    }
    // veicoli counts every row, including ZTL and other kinds that the details leave out. entrate
    // likewise sums all amounts, so both can exceed the sums of the six counters.
    t.veicoli = int(righe.size());
    t.iva = ivaContenuta(t.entrate);
    return t;
}

}  // namespace

QString tipoBreve(const QString& tipoAssistenza) {
    return tipoAssistenza.left(14);
}

Tipologia tipologia(const QString& tipoAssistenza) {
    // Trimming after the cut lets padded stored text match. The comparison ignores case, so
    // "orario" counts as Orario.
    const QString t = tipoBreve(tipoAssistenza).trimmed();
    for (int i = 0; i < kTipologieContate; ++i)
        if (t.compare(kNomi[size_t(i)], Qt::CaseInsensitive) == 0) return Tipologia(i);
    if (t.compare(QStringLiteral("ZTL"), Qt::CaseInsensitive) == 0) return Tipologia::Ztl;
    return Tipologia::Altra;
}

QString nome(Tipologia t) {
    const int i = int(t);
    // ZTL and Altra have no name and get an empty string.
    return i < kTipologieContate ? kNomi[size_t(i)] : QString();
}

void Dettagli::aggiungi(const QString& tipoAssistenza, const Importo& importo) {
    aggiungi(tipologia(tipoAssistenza), importo);
}

void Dettagli::aggiungi(Tipologia t, const Importo& importo) {
    const int i = int(t);
    // ZTL and other kinds stop here, and neither a counter nor an amount changes.
    if (i >= kTipologieContate) return;
    ++conteggi[size_t(i)];
    importi[size_t(i)] += importo;
}

Totali totali(const std::vector<Riga>& righe) {
    return somma(righe, [](const Riga& r) { return r.costo; });
}

Totali totali(const std::vector<RigaConvenzione>& righe) {
    return somma(righe, [](const RigaConvenzione& r) { return r.mioImporto; });
}

Importo ivaContenuta(const Importo& totale) {
    // Takes 22/122 of the total and rounds it to the cent, so 100,00 gives 18,03. When proporzione
    // yields no value, the VAT is zero.
    return totale.proporzione(22, 122).value_or(Importo()).arrotondatoAlCentesimo();
}

int scalaSettimana(int picco) {
    if (picco <= 100) return 100;
    // Rounds the peak up to a whole hundred. For example, 101 becomes 200 and 3 450 becomes 3 500.
    // 3 501 becomes 3 600, which the next line lifts to 4 500, and 4 501 becomes 4 600.
    const int centinaia = (picco + 99) / 100 * 100;
    // one step from 3 500 to 4 500; a busier day still gets a scale that holds its bar
    if (centinaia > 3500 && centinaia <= 4500) return 4500;
    return centinaia;
}

int Settimana::picco() const {
    int massimo = 0;
    for (const auto& giorno : conteggi)
        for (int n : giorno) massimo = std::max(massimo, n);
    return massimo;
}

QString FasciaOraria::etichetta() const {
    return QStringLiteral("%1:00").arg(ora, 2, 10, QLatin1Char('0'));
}

EstremiFasce estremi(const std::vector<FasciaOraria>& fasce) {
    EstremiFasce e;
    // With no bands, the index stays -1 and both extremes stay 0.
    if (fasce.empty()) return e;
    // minmax_element returns the first smallest and the last largest element. On a tie, the later
    // band counts as the busiest.
    const auto [meno, piu] = std::minmax_element(
        fasce.begin(), fasce.end(), [](const auto& a, const auto& b) { return a.parcheggi < b.parcheggi; });
    e.piuAffollata = int(piu - fasce.begin());
    e.massimo = piu->parcheggi;
    e.minimo = meno->parcheggi;
    return e;
}

QDate primoDelMese(int anno, int mese) {
    return QDate(anno, mese, 1);
}

QDate ultimoDelMese(int anno, int mese) {
    const QDate primo(anno, mese, 1);
    // daysInMonth gives 28 to 31 depending on the month and year, for example 29 in a leap-year
    // February.
    return QDate(anno, mese, primo.daysInMonth());
}

}  // namespace prospetto
