#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

// A sum of money in ten-thousandths of a euro. Sums and products by whole
// numbers are exact; rounding to cents is always asked for explicitly.
class Importo {
  public:
    static constexpr qint64 Scala = 10000;

    constexpr Importo() = default;
    static constexpr Importo daDecimi(qint64 decimillesimi) { return Importo(decimillesimi); }
    static constexpr Importo daCentesimi(qint64 centesimi) { return Importo(centesimi * 100); }
    static constexpr Importo daEuro(qint64 euro) { return Importo(euro * Scala); }

    // Reads the Italian texts the program shows and the operators type:
    // "1.234,50", "12,5", "€ 0,00", "-3,20". A lone dot followed by one or
    // two digits is a decimal point ("2.5"); otherwise dots must separate
    // groups of exactly three digits ("1.234"), or the text is refused.
    static std::optional<Importo> daTesto(const QString& testo);
    // As daTesto, but an empty or unreadable text is zero.
    static Importo daTestoOZero(const QString& testo);

    constexpr qint64 decimillesimi() const { return m_valore; }
    constexpr bool zero() const { return m_valore == 0; }
    constexpr Importo assoluto() const { return m_valore < 0 ? Importo(-m_valore) : *this; }

    // Half away from zero.
    Importo arrotondatoAlCentesimo() const;

    // The share numeratore/denominatore of this amount, to the ten-thousandth,
    // half away from zero (a denominator of 0 or less is refused with nothing).
    std::optional<Importo> proporzione(qint64 numeratore, qint64 denominatore) const;
    // One of `parti` equal parts (a unit price over days), half away from zero;
    // the whole amount when `parti` is 0 or less.
    Importo divisoPer(qint64 parti) const;
    // `aliquota` per cent of this amount (the VAT on a taxable amount), half away from zero.
    Importo percentuale(qint64 aliquota) const;
    // The taxable part of an amount that includes `aliquota` per cent of VAT, half away from zero.
    Importo scorporoIva(qint64 aliquota) const;

    // "#,##0.00" -> "1.234,50"
    QString formatoMigliaia() const;
    // "###0.00" -> "1234,50"
    QString formatoSemplice() const;
    // "Currency" -> "€ 1.234,50"
    QString formatoValuta() const;

    constexpr Importo operator+(Importo altro) const { return Importo(m_valore + altro.m_valore); }
    constexpr Importo operator-(Importo altro) const { return Importo(m_valore - altro.m_valore); }
    constexpr Importo operator-() const { return Importo(-m_valore); }
    constexpr Importo operator*(qint64 volte) const { return Importo(m_valore * volte); }
    Importo& operator+=(Importo altro) {
        m_valore += altro.m_valore;
        return *this;
    }
    Importo& operator-=(Importo altro) {
        m_valore -= altro.m_valore;
        return *this;
    }
    constexpr auto operator<=>(const Importo&) const = default;

  private:
    constexpr explicit Importo(qint64 v) : m_valore(v) {}
    QString formato(bool migliaia) const;

    qint64 m_valore = 0;
};
