#pragma once

#include "common/importo.h"

#include <QString>
#include <array>

// What a cash period took, by where the money came from and how it was paid.
// Only cash is in the drawer: a bank card goes to the bank, a prepaid card's
// debit spends money the drawer took when the card was sold or topped up.
namespace incassi {

// How a payment was made; the letter is what the money rows keep in Tipo_Pagamento.
enum class Tipo { Contanti, Carta, Tessera, Assegno, Altro };
inline constexpr int kTipi = 5;

// "C" cash, "B" bank card, "T" prepaid card, "A" cheque, "X" other. Rows written
// before the kinds were kept (no letter, or any other) were taken in cash, as the
// drawer counted them then; "B" always meant a card.
Tipo tipoDaCodice(const QString& codice);
QString codice(Tipo tipo);
// "Contanti", "Carta", "Tessera prepagata", "Assegno", "Altro".
QString nome(Tipo tipo);
// The kind of a card's initial amount, from its "Tipologia" (tessere::tipologie()).
Tipo tipoDaTipologiaTessera(int tipologia);

// Where the money came from: stays (first and further payments), subscription fees,
// extras paid on their own, prepaid cards sold or topped up.
enum class Fonte { Parcheggi, Abbonamenti, Extra, Tessere };
inline constexpr int kFonti = 4;

class Incassi {
  public:
    void aggiungi(Fonte fonte, Tipo tipo, const Importo& importo) {
        m_importi[size_t(fonte)][size_t(tipo)] += importo;
    }
    Importo di(Fonte fonte, Tipo tipo) const { return m_importi[size_t(fonte)][size_t(tipo)]; }
    Importo diFonte(Fonte fonte) const;  // every kind
    Importo diTipo(Tipo tipo) const;     // every source
    Importo totale() const;              // every source, every kind
    bool operator==(const Incassi&) const = default;

  private:
    std::array<std::array<Importo, kTipi>, kFonti> m_importi{};
};

// How many payments make up each figure of an Incassi.
class Numeri {
  public:
    void aggiungi(Fonte fonte, Tipo tipo, int numero) { m_numeri[size_t(fonte)][size_t(tipo)] += numero; }
    int di(Fonte fonte, Tipo tipo) const { return m_numeri[size_t(fonte)][size_t(tipo)]; }
    int diTipo(Tipo tipo) const;  // every source
    bool operator==(const Numeri&) const = default;

  private:
    std::array<std::array<int, kTipi>, kFonti> m_numeri{};
};

}  // namespace incassi
