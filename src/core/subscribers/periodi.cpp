#include "subscribers/periodi.h"

#include <algorithm>
#include <array>

namespace periodi {

namespace {

constexpr std::array<const char*, 6> kNomi = {"Mensile",     "Settimanale", "Quindicinale",
                                              "Trimestrale", "Semestrale",  "Annuale"};

int mesi(Periodo p) {
    switch (p) {
        case Periodo::Mensile:
            return 1;
        case Periodo::Trimestrale:
            return 3;
        case Periodo::Semestrale:
            return 6;
        case Periodo::Annuale:
            return 12;
        case Periodo::Settimanale:
        case Periodo::Quindicinale:
            break;
    }
    return 0;
}

int giorni(Periodo p) {
    return p == Periodo::Settimanale ? 7 : p == Periodo::Quindicinale ? 15 : 0;
}

// The day `giorno` of the month `mesi` months from `data`'s, cut back to that month's end.
QDate nelMese(const QDate& data, int mesi, int giorno) {
    const QDate primo = QDate(data.year(), data.month(), 1).addMonths(mesi);
    return QDate(primo.year(), primo.month(), std::clamp(giorno, 1, primo.daysInMonth()));
}

bool sulRitmo(const QDate& data, int giornoAncora) {
    return data.day() == std::clamp(giornoAncora, 1, data.daysInMonth());
}

// The day a month step keeps: the anchor's, or the expiry's own when it is off that rhythm.
int giornoDelPasso(const QDate& scadenza, int giornoAncora) {
    return sulRitmo(scadenza, giornoAncora) ? giornoAncora : scadenza.day();
}

}  // namespace

std::optional<Periodo> daCodice(int codice) {
    if (codice < 0 || codice >= int(kNomi.size())) return std::nullopt;
    return static_cast<Periodo>(codice);
}

std::optional<Periodo> daTesto(const QString& codice) {
    bool numero = false;
    const int valore = codice.trimmed().toInt(&numero);
    return numero ? daCodice(valore) : std::nullopt;
}

int codice(Periodo periodo) {
    return static_cast<int>(periodo);
}

QString nome(Periodo periodo) {
    return QString::fromLatin1(kNomi.at(static_cast<size_t>(codice(periodo))));
}

QString messaggioCodiceSconosciuto(const QString& codice) {
    return QStringLiteral(
               "ATTENZIONE!! IL TIPO DI ABBONAMENTO \"%1\" NON E' TRA QUELLI PREVISTI "
               "(DA 0 A 5: MENSILE, SETTIMANALE, QUINDICINALE, TRIMESTRALE, SEMESTRALE, ANNUALE).\n"
               "LA SCADENZA NON PUO' ESSERE CALCOLATA: CORREGGERE IL TIPO DI ABBONAMENTO DEL VEICOLO.")
        .arg(codice);
}

QDate prossimaScadenza(const QDate& scadenza, int giornoAncora, Periodo periodo) {
    if (!scadenza.isValid()) return {};
    if (const int g = giorni(periodo)) return scadenza.addDays(g);
    return nelMese(scadenza, mesi(periodo), giornoDelPasso(scadenza, giornoAncora));
}

QDate scadenzaPrecedente(const QDate& scadenza, int giornoAncora, Periodo periodo) {
    if (!scadenza.isValid()) return {};
    if (const int g = giorni(periodo)) return scadenza.addDays(-g);
    // On the anchor's rhythm it came from the rhythm. Off it, the step kept the expiry's own day,
    // which the month before must have had: the one expiry whose next step gives this one.
    if (sulRitmo(scadenza, giornoAncora)) return nelMese(scadenza, -mesi(periodo), giornoAncora);
    return nelMese(scadenza, -mesi(periodo), scadenza.day());
}

}  // namespace periodi
