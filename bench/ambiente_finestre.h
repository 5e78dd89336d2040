#pragma once
// What the window benchmarks give the windows they open: nothing printed, a clock
// stopped on the archive's last day, messages written out, and the process's memory.
#include "archivio/database.h"
#include "archivio/sql.h"
#include "common/messaggi.h"
#include "common/orologio.h"
#include "config/impostazioni.h"
#include "printing/ServizioRicevute.h"
#include "shell/programma.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

namespace bench {

// Nothing is expected to be said while the window opens: whatever is, is printed.
class MessaggiDelBenchmark final : public ServizioMessaggi {
  public:
    void avvisa(const QString&, const QString& testo, Icona) override { dice(testo); }
    Risposta chiedi(const QString&, const QString& testo, Icona, Risposta predefinita) override {
        dice(testo);
        return predefinita;
    }
    Risposta chiediTreVie(const QString&, const QString& testo, Icona) override {
        dice(testo);
        return Risposta::Annulla;
    }
    std::optional<QString> chiediTesto(const QString&, const QString& testo, bool) override {
        dice(testo);
        return std::nullopt;
    }
    void notifica(const QString& testo) override { dice(testo); }

  private:
    static void dice(const QString& testo) { std::fprintf(stderr, "messaggio: %s\n", qPrintable(testo)); }
};

class OrologioFermo final : public Orologio {
  public:
    explicit OrologioFermo(QDateTime adesso) : m_adesso(std::move(adesso)) {}
    QDateTime adesso() const override { return m_adesso; }

  private:
    QDateTime m_adesso;
};

class RicevuteIgnorate final : public ServizioRicevute {
  public:
    void ricevutaIngresso(const RichiestaRicevutaIngresso&) override {}
    QString ricevutaUscita(const RichiestaRicevutaUscita&) override { return QString(); }
    void stampa(const DocumentoStampa&) override {}
};

// A desk on an archive as the benchmarks open its windows: the settings as delivered,
// in a folder of their own, and the clock stopped at 10:00 on the archive's last day
// with stays (today on an empty archive).
class Banco {
  public:
    Banco(Database& db, ServizioMessaggi& messaggi, const QString& cartellaDati)
        : ultimoGiorno(sql::leggiData(sql::valoreSingolo(db, QStringLiteral("SELECT max(Data) FROM Auto")))),
          soggiorni(sql::valoreSingolo(db, QStringLiteral("SELECT count(*) FROM Auto")).toLongLong()),
          impostazioni(cartellaProgramma.path() + QLatin1Char('/')),
          orologio(QDateTime(ultimoGiorno.isValid() ? ultimoGiorno : QDate::currentDate(), QTime(10, 0))),
          programma{db,
                    impostazioni,
                    messaggi,
                    orologio,
                    cartellaDati + QLatin1Char('/'),
                    {QStringLiteral("GARAGE DI PROVA"), QStringLiteral("Autorimessa di Prova")},
                    {QStringLiteral("ADMINISTRATOR"), true}} {
        impostazioni.completaConValoriConsegnati();
        // on a desk the holiday question is a dialog the operator answers, not part of opening
        impostazioni.scrivi(chiavi::Festivi_SI_NO, false);
    }

    const QDate ultimoGiorno;
    const qint64 soggiorni;
    QTemporaryDir cartellaProgramma;
    Impostazioni impostazioni;
    OrologioFermo orologio;
    RicevuteIgnorate ricevute;
    Programma programma;
};

// VmRSS of this process, in kB.
inline long memoriaResidente() {
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace bench
