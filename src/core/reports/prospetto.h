#pragma once

#include "common/importo.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

// The period report of the stays: its rows, the counters by tariff kind and
// the figures the charts draw. Pure values; the store fills them.
namespace prospetto {

// The kinds a report counts, in the order they are always shown; ZTL is
// coloured but not counted, anything else neither.
enum class Tipologia { Orario, Notturno, Giornaliero, InConvenzione, Personalizzato, Speciale, Ztl, Altra };
constexpr int kTipologieContate = 6;

// Kinds are told apart on the first 14 characters of the stored text, so
// every convention stay is "In Convenzione" whatever its number.
Tipologia tipologia(const QString& tipoAssistenza);
// "Orario", ..., "Speciale" for the six counted kinds.
QString nome(Tipologia t);
// The stored text as the report shows it: its first 14 characters.
QString tipoBreve(const QString& tipoAssistenza);

// A stay as the report lists it.
struct Riga {
    qint64 conta = 0;
    QString tipoAssistenza;
    QString marca;
    QString modello;
    QString targa;
    QDate data;  // of entry
    QString oraEntrata;
    QDate dataPagamento;
    QString oraUscita;
    QString tempo;
    Importo costo;
};

// A convention stay: the garage's own amount of the convention, not the stay's cost.
struct RigaConvenzione {
    QString tipoAssistenza;
    QString nomeConvenzione;
    Importo mioImporto;
    QDate dataPagamento;
    QString oraEntrata;
    QString oraUscita;
    QString tempo;
    QString targa;
};

// The frame "[Dettagli]": rows and amounts of each counted kind.
struct Dettagli {
    std::array<int, kTipologieContate> conteggi{};
    std::array<Importo, kTipologieContate> importi{};
    void aggiungi(const QString& tipoAssistenza, const Importo& importo);
    void aggiungi(Tipologia tipologia, const Importo& importo);
};

struct Totali {
    Importo entrate;
    int veicoli = 0;
    Importo iva;  // contained in the takings
    Dettagli dettagli;
};
Totali totali(const std::vector<Riga>& righe);
Totali totali(const std::vector<RigaConvenzione>& righe);

// The VAT contained in takings that include it at 22%: 122,00 holds 22,00.
Importo ivaContenuta(const Importo& totale);

// The top of the week chart's scale: 100 up to a peak of 100, then the next
// hundred up to 3 500, then 4 500; a peak above that gets its next hundred, as
// no bar may be clipped.
int scalaSettimana(int picco);

// Stays counted by kind for the seven days of a week, Monday first.
struct Settimana {
    QDate lunedi;
    std::array<std::array<int, kTipologieContate>, 7> conteggi{};  // [day][kind]
    int picco() const;
};

// The stays that entered in each hour of the day.
struct FasciaOraria {
    int ora = 0;
    int parcheggi = 0;
    QString etichetta() const;  // "08:00"
};
struct EstremiFasce {
    int piuAffollata = -1;  // index of the busiest band, -1 with none
    int massimo = 0;
    int minimo = 0;
};
EstremiFasce estremi(const std::vector<FasciaOraria>& fasce);

// The first and last day of a month.
QDate primoDelMese(int anno, int mese);
QDate ultimoDelMese(int anno, int mese);

}  // namespace prospetto
