#pragma once
// What the window benchmarks give the windows they open: nothing printed, a clock
// stopped on the archive's last day, messages written out, and the process's memory.
#include "common/messaggi.h"
#include "common/orologio.h"
#include "printing/ServizioRicevute.h"

#include <QFile>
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

// VmRSS of this process, in kB.
inline long memoriaResidente() {
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith("VmRSS:")) return riga.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace bench
