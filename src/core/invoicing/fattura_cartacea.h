#pragma once

#include "common/importo.h"
#include "parking/soggiorno.h"
#include "printing/documento_stampa.h"
#include "printing/modello_report.h"
#include "subscribers/abbonati.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The paper invoice of a paid stay or of subscription payments: its lines,
// the VAT on them in exact money, what the A4 template and the archive
// receive, and the thermal copy.
namespace fattura_cartacea {

inline constexpr int kAliquotaIva = 22;

enum class Fonte { Parcheggio, Abbonamenti };
enum class ModoIva { Aggiungi, Scorpora, Esenzione };

struct Riga {
    QString tipo;                  // "Tipo P": "P.O", "ABB", ...
    std::array<QString, 4> campi;  // the grid's columns 1-4 (vehicle, entry, exit, time / plate ...)
    Importo costo;
    qint64 idPagamento = 0;  // subscriptions: the payment the line invoices
    bool marcata = false;
    bool operator==(const Riga&) const = default;
};

// The stay's line, only when it is paid.
std::optional<Riga> rigaSosta(const Soggiorno& soggiorno);
// A payment's line; nothing when the vehicle has no plate.
std::optional<Riga> rigaAbbonamento(const abbonati::Pagamento& pagamento, const abbonati::Mezzo& mezzo);

struct Totali {
    Importo imponibile;
    Importo iva;  // zero, and shown empty, when exempt
    Importo totale;
    bool esente = false;
    bool operator==(const Totali&) const = default;
};
// The VAT is rounded once to the cent, on the sum of the lines.
Totali totali(const std::vector<Riga>& righe, ModoIva modo);
// The same on one amount (an archived line).
Totali totaliDi(const Importo& importo, ModoIva modo);
// "€ 1.234,50"; the exempt VAT is empty.
QString ivaMostrata(const Totali& totali);

struct Testata {
    qint64 numero = 0;
    QDate data;
    QString ragioneSociale;
    QString indirizzo;
    QString partitaIva;
    QString iban;
    QString pagamento;
};

// The invoice as the A4 template reads it from its work database.
DatiReport datiReport(const Testata& testata, Fonte fonte, const std::vector<Riga>& righe, ModoIva modo);

// A line of the invoice archive (traccia_fattura).
struct RigaArchiviata {
    QString tipo;
    QString descrizione;  // columns 1-4 joined by ", "
    Importo prezzo;
    Importo prezzoTotale;
    QString iva;  // formatted; empty when exempt
};
std::vector<RigaArchiviata> righeArchivio(const std::vector<Riga>& righe, ModoIva modo);

// Two copies, each a job of its own.
DocumentoStampa termica(const Testata& testata, Fonte fonte, const std::vector<Riga>& righe, ModoIva modo,
                        const std::array<QString, 4>& intestazione, bool auguri);

}  // namespace fattura_cartacea
