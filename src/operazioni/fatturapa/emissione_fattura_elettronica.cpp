/*
 * Issues one electronic invoice. It reads the next document number (or takes the typed one) and
 * the next transmission progressive, fills them in, checks and validates the document, and writes
 * its bytes to a temporary file in the target folder. One transaction then reserves both numbers
 * and marks the subscription payments as invoiced. Only when all three succeed is the file renamed
 * to its final name and the transaction committed. When another desk took a number first, the loop
 * tries fresh numbers, up to kTentativi times. Once the temporary file exists, each failure path
 * removes it.
 */
#include "fatturapa/emissione_fattura_elettronica.h"

#include "archivio/errore_archivio.h"
#include "archivio/transazione.h"
#include "fatturapa/conti_fattura.h"
#include "fatturapa/scrittura_fattura.h"
#include "fatturapa/verifica_fattura.h"
#include "fatture/contatori_fatture_scritture.h"
#include "fatture/contatori_fatture_sql.h"
#include "subscribers/pagamenti_rette_scritture.h"
#include "subscribers/pagamenti_rette_sql.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace emissione_fattura_elettronica {

namespace {

namespace cf = contatori_fatture_sql;
using cf::Contatore;
using Stato = Esito::Stato;

// another desk may take the same progressive between reading and taking it
constexpr int kTentativi = 5;

// A failed result leaves the numbers at 0 and the path empty.
Esito fallita(const QString& messaggio) {
    Esito e;
    e.stato = Stato::Fallita;
    e.messaggio = messaggio;
    return e;
}

// The bytes in a temporary file of the folder, whose name no other desk can
// take: the final name is given only once the numbers are ours.
QString scriviTemporaneo(const QString& cartella, const QByteArray& byte, QString* errore) {
    // QTemporaryFile replaces the XXXXXX with a unique suffix. Auto-removal is off so the file
    // outlives f and can be renamed once the numbers are reserved.
    QTemporaryFile f(QDir(cartella).filePath(QStringLiteral("fattura_XXXXXX.tmp")));
    f.setAutoRemove(false);
    // A short write or a failed flush counts as failure too. Any partly written file is removed,
    // and the empty name returned tells the caller to read errore.
    if (!f.open() || f.write(byte) != byte.size() || !f.flush()) {
        *errore = f.errorString();
        if (!f.fileName().isEmpty()) QFile::remove(f.fileName());
        return {};
    }
    f.close();
    return f.fileName();
}

}  // namespace

// The transmitter's country and code, an underscore, and the progressive as already padded to five
// digits.
QString nomeFile(const fatturapa::Fattura& f) {
    return f.trasmittente.paese + f.trasmittente.codice + QLatin1Char('_') + f.progressivoInvio +
           QStringLiteral(".xml");
}

Esito emetti(Database& archivio, Richiesta r) {
    using namespace fatturapa;
    // Only a single body can be numbered and named here.
    if (r.fattura.corpi.size() != 1) return fallita(QStringLiteral("LA FATTURA DEVE AVERE UN SOLO CORPO."));
    Corpo& corpo = r.fattura.corpi[0];
    // With no lines there is nothing to invoice: it is reported as a remark, and no number is read
    // or taken.
    if (corpo.linee.isEmpty()) {
        Esito e;
        e.stato = Stato::NonValida;
        e.rilievi = {{QString(), kNessunaMovimentazione}};
        return e;
    }
    // The totals are recomputed before numbering, keeping the chargeability of the first summary,
    // or the string "I" when there are none.
    ricalcola(corpo, corpo.riepiloghi.isEmpty() ? QStringLiteral("I") : corpo.riepiloghi.first().esigibilita);

    for (int tentativo = 0; tentativo < kTentativi; ++tentativo) {
        Esito e;
        // value_or evaluates its argument in either case, so the document counter is read even
        // when the operator typed a number.
        e.numero = r.numero.value_or(cf::prossimo(archivio, Contatore::DocumentoElettronico));
        e.progressivo = cf::prossimo(archivio, Contatore::ProgressivoInvio);
        // The progressive goes into the file name with five digits, so a larger one is refused
        // before anything is written.
        if (e.progressivo > 99999)
            return fallita(QStringLiteral("IL PROGRESSIVO DI INVIO HA SUPERATO 99999."));
        corpo.numero = QString::number(e.numero);
        // Zero-padded to five digits: 42 becomes "00042".
        r.fattura.progressivoInvio = QStringLiteral("%1").arg(e.progressivo, 5, 10, QLatin1Char('0'));

        e.rilievi = controllaFattura(r.fattura);
        const QByteArray byte = scriviFattura(r.fattura);
        // The XML is validated only when the model checks found nothing, so the remarks come from
        // one source or the other.
        if (e.rilievi.isEmpty()) e.rilievi = verificaFattura(byte).rilievi;
        if (!e.rilievi.isEmpty()) {
            e.stato = Stato::NonValida;
            return e;
        }

        // The final path is known now, but nothing is created under it until the numbers are
        // reserved.
        e.percorso = QDir(r.cartella).filePath(nomeFile(r.fattura));
        if (!QDir().mkpath(r.cartella))
            return fallita(QStringLiteral("IMPOSSIBILE CREARE LA CARTELLA %1.")
                               .arg(QDir::toNativeSeparators(r.cartella)));
        QString errore;
        const QString temporaneo = scriviTemporaneo(r.cartella, byte, &errore);
        if (temporaneo.isEmpty())
            return fallita(QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1: %2")
                               .arg(QDir::toNativeSeparators(e.percorso), errore));

        // Tells the catch block which file to delete: after the rename only the final one exists.
        bool rinominato = false;
        try {
            Transazione t(archivio);
            // ancheSeEmesso lets through a typed number already issued this year, once the
            // operator has confirmed it.
            const auto numero =
                cf::riserva(archivio, Contatore::DocumentoElettronico, e.numero, corpo.data, r.ancheSeEmesso);
            const auto progressivo =
                cf::riserva(archivio, Contatore::ProgressivoInvio, e.progressivo, corpo.data);
            // Returns a value only when some payment cannot be invoiced; its message becomes the
            // failure.
            const auto nonFatturabile = pagamenti_rette_sql::segnaFatturati(
                archivio, r.pagamenti,
                cf::descrizione(Contatore::DocumentoElettronico, e.numero, corpo.data.year()));
            const bool segnati = !nonFatturabile;
            if (numero.esito == cf::Riserva::Esito::Riservato &&
                progressivo.esito == cf::Riserva::Esito::Riservato && segnati) {
                // asked only now: before the progressive is ours, the file may be another desk's of this
                // moment
                if (QFile::exists(e.percorso) && !r.sostituisci) {
                    QFile::remove(temporaneo);
                    e.stato = Stato::FileEsistente;
                    return e;
                }
                // QFile::rename does not overwrite, so a file the operator agreed to replace is
                // removed first.
                if (r.sostituisci) QFile::remove(e.percorso);
                rinominato = QFile::rename(temporaneo, e.percorso);
                if (!rinominato) {
                    QFile::remove(temporaneo);
                    return fallita(
                        QStringLiteral("IMPOSSIBILE SCRIVERE IL FILE %1: ESISTE GIA' O LA CARTELLA "
                                       "NON E' SCRIVIBILE.")
                            .arg(QDir::toNativeSeparators(e.percorso)));
                }
                // Committed only after the rename. If the commit throws, the catch removes the
                // renamed file, so file and numbers stay together.
                t.conferma();
                e.stato = Stato::Scritta;
                return e;
            }
            // the transaction goes back on leaving this block
            QFile::remove(temporaneo);
            if (nonFatturabile) return fallita(nonFatturabile->messaggio());
            // Only a typed number stops here to ask the operator. With a number from the counter,
            // any outcome other than the ones above goes round the loop with fresh numbers.
            if (numero.esito == cf::Riserva::Esito::GiaEmesso && r.numero) {
                e.stato = Stato::NumeroGiaEmesso;
                e.percorso.clear();
                return e;
            }
            // taken meanwhile by another desk: try the next numbers
        } catch (const ErroreArchivio& errore) {
            // Whichever file exists at this point is removed: the final one if the rename
            // happened, otherwise the temporary.
            QFile::remove(rinominato ? e.percorso : temporaneo);
            return fallita(errore.messaggio());
        }
    }
    // Every try lost its numbers to other desks.
    return fallita(QStringLiteral("I NUMERI DELLA FATTURA SONO STATI PRESI DA ALTRE POSTAZIONI: RIPROVARE."));
}

}  // namespace emissione_fattura_elettronica
