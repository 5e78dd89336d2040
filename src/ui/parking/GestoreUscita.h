#pragma once

#include "parking/soggiorno.h"

#include <QObject>
#include <optional>

struct Programma;
class PannelloTariffe;
class ServizioRicevute;
class QWidget;
namespace uscite_sql {
enum class EsitoAnnullamento;
}

// The road of a stay out of the garage: the change-to-daily checks, the exit
// dialog, writing the stay in one step, the final receipt; and the board's
// cancel exit, payment-type change and reprint.
class GestoreUscita final : public QObject {
    Q_OBJECT
  public:
    GestoreUscita(Programma& programma, ServizioRicevute& ricevute, PannelloTariffe& tariffe,
                  QWidget* finestra);

    // The window's printing ticks.
    struct OpzioniStampa {
        bool automatica = true;  // "Stampa Autom."
        bool taglia = false;     // "Taglia Ricevuta"
    };
    // The tariff panel must hold the stay's prices. True when the exit was written.
    // With `conTessera` the card is asked for first and pays what the exit takes,
    // in the exit's own transaction: no card accepted, no exit.
    bool esci(qint64 conta, const OpzioniStampa& stampa, bool conTessera = false);
    // The checks that may turn an hourly stay into a daily one, before the panel is loaded.
    void controllaCambioInGiornaliero(const Soggiorno& soggiorno, const QString& tipoSelezionato);
    bool annulla(qint64 conta);
    void cambiaPagamento(qint64 conta, const QString& tipo);
    // The receipt again: the final one (2 copies) for a paid stay, the entry one otherwise.
    void ristampa(qint64 conta, const OpzioniStampa& stampa);

  signals:
    void soggiornoCambiato(qint64 conta);
    // The line handed to the automatic cash machine by an exit receipt.
    void lineaCassaAutomatica(const QString& linea);

  private:
    void avvisaAnnullamentoImpossibile(uscite_sql::EsitoAnnullamento perche, const QDate& pagato);
    void avvisa(const QString& titolo, const QString& testo, int icona);

    Programma& m_programma;
    ServizioRicevute& m_ricevute;
    PannelloTariffe& m_tariffe;
    QWidget* m_finestra;
};
