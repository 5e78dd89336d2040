#pragma once

#include "common/importo.h"
#include "parking/conteggio.h"
#include "parking/tipo_sosta.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// The tariff engine: pure functions from the prices in the tariff panel, the
// times and the settings to an amount, a duration text and what to tell the
// operator. It reads no setting and no widget itself.
namespace tariffe {

// The six price boxes and the tolerance of the tariff panel, as the operator
// sees them (and may have overtyped them).
struct Pannello {
    Importo primaOra;
    Importo oreSuccessive;
    Importo notturno;
    Importo giornaliero;
    Importo festivo;
    Importo convenzioneOFrazione;
    int tolleranzaMinuti = 0;
    bool tolleranzaAttiva = false;  // the "Tolleranza" tick
    bool tariffaFestiva = false;    // the "Taiffa Festivo" tick

    bool operator==(const Pannello&) const = default;
};

struct Regole {
    bool pagaPrimaOraInTolleranza = false;  // Scelta_Tolleranza_si_no
    Importo cifraSpeciale;                  // cifra_speciale
};

enum class Oraria { Orario, Speciale };

struct Esito {
    // Nothing when the stay is within the tolerance and not charged: the
    // stay keeps the amount it had.
    std::optional<Importo> importo;
    Conteggio conteggio;  // the working; its total is the amount (a zero step when not charged)
    QString durata;
    QString avviso;  // a message for the operator, empty when none
};

// Hourly and special stays, on the whole time from entry to exit. A stay that
// crosses midnight pays its first hour at the ordinary price even on a
// holiday, and shows its duration as "hh:mm"; on the same day "H:MM".
Esito prezzoOrario(Oraria tipo, const Pannello& pannello, const Regole& regole, const QDateTime& entrata,
                   const QDateTime& uscita);

// Calendar days charged for a daily or night stay: from the entry date to today, at least 1.
int giorniDaPagare(const QDate& entrata, const QDate& oggi);

Conteggio conteggioGiornaliero(const Pannello& pannello, const QDate& entrata, const QDate& oggi);
Importo prezzoGiornaliero(const Pannello& pannello, const QDate& entrata, const QDate& oggi);

// "3 ore successive × 1,50": a count of units at a unit price, as the working writes it.
QString perPrezzo(qint64 quante, const QString& singolare, const QString& plurale, const Importo& prezzo);

struct EsitoNotturno {
    Importo importo;
    Conteggio conteggio;
    int notti = 1;
    QString avviso;
    QString testoRicevuta;           // "Cifra Oraria pari a :" + the overrun price, empty without overrun
    bool giorniModificabili = true;  // the days tick of the exit dialog
};

// Night stays, with the overrun after the night's end (`fineNotte`) up to
// `oreMassime` hours charged by the hour at the further-hour price.
EsitoNotturno prezzoNotturno(const Pannello& pannello, const QDate& entrata, const QDateTime& adesso,
                             const QTime& fineNotte, int oreMassime);

// The question that offers to make an hourly stay daily; empty when not to ask.
// `oreLimite` is ore_cambio_parcheggio_orario_in_giornaliero (0: never).
QString domandaCambioInGiornaliero(GenereSosta tipoSoggiorno, const QString& tipoSelezionato,
                                   const QDateTime& entrata, const QDateTime& adesso, int oreLimite);

// The automatic change of an hourly stay of an earlier day into a daily one
// beyond `limite` (quanto_sforo as written, "24.00"); the message to show, or
// empty when the stay stays hourly.
QString cambioAutomaticoInGiornaliero(GenereSosta tipoSoggiorno, const QDateTime& entrata,
                                      const QDateTime& adesso, const QString& limite);

// A row of the holiday table.
struct Festa {
    qint64 id = 0;
    QString giorno;  // "25"
    QString mese;    // "12"
    QString descrizione;
    bool festiva = true;
};

// The holiday question for today, empty when today is an ordinary day.
// `prezzoFestivo` is the holiday box as shown.
QString domandaFestivo(const QDate& oggi, const std::vector<Festa>& feste, const QString& prezzoFestivo);

}  // namespace tariffe
