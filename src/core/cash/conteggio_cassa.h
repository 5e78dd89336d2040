#pragma once

#include "common/importo.h"

#include <QString>
#include <array>
#include <optional>

// The drawer counted at closing, note by note and coin by coin, and what the
// count says against the cash the period should hold.
namespace conteggio_cassa {

// Euro notes and coins, largest first, in cents: 500 € ... 5 € notes, 2 € ... 1 cent coins.
inline constexpr std::array<qint64, 15> kTagli = {50000, 20000, 10000, 5000, 2000, 1000, 500, 200,
                                                  100,   50,    20,    10,   5,    2,    1};
inline constexpr int kBanconote = 7;  // the first seven are notes
Importo valore(int taglio);
// "500,00", "0,01": the value as the count table and the receipt show it.
QString nome(int taglio);

class Conteggio {
  public:
    int pezzi(int taglio) const { return m_pezzi[size_t(taglio)]; }
    void imposta(int taglio, int pezzi) { m_pezzi[size_t(taglio)] = pezzi; }
    Importo totale() const;
    bool vuoto() const;
    // As stored with the period: "50000x2 500x3" (cents x pieces), counted ones only.
    QString testo() const;
    // Nothing when the text is not one `testo` writes.
    static std::optional<Conteggio> daTesto(const QString& testo);
    bool operator==(const Conteggio&) const = default;

  private:
    std::array<int, kTagli.size()> m_pezzi{};
};

// Counted minus expected: short (below zero) or over.
enum class Esito { Pari, Ammanco, Eccedenza };
Esito esito(const Importo& differenza);
// "Ammanco" / "Eccedenza" / "Nessuna differenza".
QString nomeEsito(Esito esito);
// "Ammanco 5,00", "Eccedenza 2,00", "Nessuna differenza".
QString testoDifferenza(const Importo& differenza);
// A difference beyond the threshold needs the operator's note; a threshold of
// zero means any difference at all.
bool richiedeNota(const Importo& differenza, const Importo& soglia);

}  // namespace conteggio_cassa
