#pragma once

#include "common/importo.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An electronic invoice in the FatturaPA 1.2 format, as far as the garage
// writes it and as far as the reader takes it from a file. Texts hold what is
// written, already upper-cased where the desk upper-cases; an empty text is an
// element that is left out. Decimal numbers (quantities, prices, rates) are
// held as Importo, i.e. to the ten-thousandth.
namespace fatturapa {

struct IdFiscale {
    QString paese;
    QString codice;
    bool vuoto() const { return paese.isEmpty() && codice.isEmpty(); }
    bool operator==(const IdFiscale&) const = default;
};

struct Sede {
    QString indirizzo;
    QString cap;
    QString comune;
    QString provincia;
    QString nazione;
    bool operator==(const Sede&) const = default;
};

struct Soggetto {
    IdFiscale idIva;  // left out when empty
    QString codiceFiscale;
    QString denominazione;
    QString nome;  // a person: Nome and Cognome instead of Denominazione
    QString cognome;
    QString regimeFiscale;  // the seller's only
    Sede sede;
    bool operator==(const Soggetto&) const = default;
};

struct ScontoMaggiorazione {
    QString tipo;  // "SC" discount, "MG" surcharge
    std::optional<Importo> percentuale;
    std::optional<Importo> importo;  // on the unit price
    bool operator==(const ScontoMaggiorazione&) const = default;
};

struct Linea {
    int numero = 0;
    QString descrizione;
    std::optional<Importo> quantita;
    Importo prezzoUnitario;
    QList<ScontoMaggiorazione> sconti;  // applied in turn to the unit price
    Importo prezzoTotale;
    Importo aliquota;  // 22.00 is Importo::daEuro(22)
    QString natura;
    // What the customer paid for the line, VAT included, when the price came
    // from splitting VAT out of it; never written, it only settles the tax.
    std::optional<Importo> lordo;
    bool operator==(const Linea&) const = default;
};

struct Riepilogo {
    Importo aliquota;
    QString natura;
    // the rounding the taxable carries beyond the sum of its lines; the desk never writes one
    std::optional<Importo> arrotondamento;
    Importo imponibile;
    Importo imposta;
    QString esigibilita;
    bool operator==(const Riepilogo&) const = default;
};

struct RiferimentoDocumento {  // DatiOrdineAcquisto and DatiContratto
    QString riferimentoNumeroLinea;
    QString idDocumento;
    std::optional<QDate> data;
    QString numItem;
    QString codiceCup;
    QString codiceCig;
    bool operator==(const RiferimentoDocumento&) const = default;
};

struct Trasporto {
    IdFiscale idIvaVettore;
    QString denominazioneVettore;
    std::optional<QDateTime> consegna;
    bool operator==(const Trasporto&) const = default;
};

struct Bollo {  // DatiBollo: stamp duty paid virtually
    std::optional<Importo> importo;
    bool operator==(const Bollo&) const = default;
};

// A professional fund's contribution, read from a file for the checks only:
// it belongs to the taxable of its rate. The desk never writes one.
struct ContributoCassa {
    Importo aliquota;
    QString natura;
    Importo importo;
    bool operator==(const ContributoCassa&) const = default;
};

struct Pagamento {
    QString condizioni;  // "TP02"
    QString modalita;    // "MP05"
    std::optional<QDate> scadenza;
    Importo importo;
    QString iban;
    bool operator==(const Pagamento&) const = default;
};

struct Corpo {
    QString tipoDocumento = QStringLiteral("TD01");
    QString divisa = QStringLiteral("EUR");
    QDate data;
    QString numero;
    std::optional<Bollo> bollo;
    QList<ContributoCassa> contributiCassa;
    QStringList causali;
    std::optional<RiferimentoDocumento> ordine;
    std::optional<RiferimentoDocumento> contratto;
    std::optional<Trasporto> trasporto;
    QList<Linea> linee;
    QList<Riepilogo> riepiloghi;
    std::optional<Pagamento> pagamento;
    bool operator==(const Corpo&) const = default;
};

struct Fattura {
    QString versione = QStringLiteral("FPR12");  // the root's attribute
    IdFiscale trasmittente;
    QString progressivoInvio;
    QString formatoTrasmissione = QStringLiteral("FPR12");
    QString codiceDestinatario;
    QString pecDestinatario;
    Soggetto cedente;
    Soggetto cessionario;
    QList<Corpo> corpi;
    bool operator==(const Fattura&) const = default;
};

}  // namespace fatturapa
