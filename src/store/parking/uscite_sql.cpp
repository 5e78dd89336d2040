/*
 * Writes and cancels the exits of stays in Auto and changes how a stay was paid, each in one
 * transaction. An exit is written only if the row still matches the state it was decided on. A
 * stay already paid records new money as a Pagamenti_Sosta row, while an unpaid one gets its
 * payment written on Auto. Exits and cancellations first wait on any cash period being opened or
 * closed. A cancellation deletes the further payments and writes the journal.
 */
#include "parking/uscite_sql.h"

#include "cards/tessere_scritture.h"
#include "cash/cassa_scritture.h"
#include "cash/cassa_sql.h"
#include "parking/soggiorni_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/uscite_scritture.h"
#include "registro/registro_scritture.h"

#include <QSqlQuery>

namespace uscite_sql {
namespace {

const QString kColonne = soggiorni_sql::colonne();

// The periods that hold a stay's payments, the first and the further ones (two
// bound values: the stay's number twice).
const QString kPeriodiDelSoggiorno = QStringLiteral(
    "cassa.ID_Cassa IN (SELECT ID_Utente FROM Auto WHERE conta = ? "
    "UNION SELECT ID_Utente FROM Pagamenti_Sosta WHERE conta = ?)");

// Only the first row of the result is read; no row gives nothing.
std::optional<Soggiorno> primo(Database& archivio, const QString& testo, const QVariantList& valori) {
    sql::Righe r(archivio, testo, valori);
    if (!r.prossima()) return std::nullopt;
    return soggiorni_sql::leggi(r);
}

}  // namespace

std::optional<Soggiorno> soggiorno(Database& archivio, qint64 conta) {
    return primo(archivio, QStringLiteral("SELECT %1 FROM Auto WHERE conta = ?").arg(kColonne), {conta});
}

// Ordering by conta descending picks the newest of several unsettled stays with the same plate.
// The plate is compared after trimming and in upper case on both sides.
std::optional<Soggiorno> daFarUscire(Database& archivio, const QString& testo) {
    return primo(
        archivio,
        // the whole plate: a part of it would let out another vehicle ("AB1234" inside "ZAB1234")
        QStringLiteral("SELECT %1 FROM Auto WHERE NOT (Uscita = ? AND Pagato = ?) AND UPPER(Targa) = ? "
                       "ORDER BY conta DESC")
            .arg(kColonne),
        {true, true, testo.trimmed().toUpper()});
}

std::optional<Soggiorno> scriviUscita(Database& archivio, const Soggiorno& deciso, const uscita::Risultato& r,
                                      const QString& tipoPagamento, const QDate& oggi, bool liberaBirillo,
                                      bool* birilloLiberato,
                                      const std::optional<registro_sql::Annotazione>& annotazione,
                                      PagamentoTessera* tessera) {
    Transazione t(archivio);
    // the period read under the lock: one being closed is not booked to after its totals were read
    cassa_sql::attendiAperturaOChiusura(archivio);
    const auto cassa = cassa_sql::aperto(archivio);
    const qint64 idCassa = cassa ? cassa->id : 0;
    QString tempo = r.tempo;
    tempo.remove(QLatin1Char('-'));
    // only if the row is still as it was when the exit was decided: another desk may have let it out
    const QString condizione = QStringLiteral(
        " WHERE conta = ? AND Uscita = ? AND Pagato = ? AND Costo = ? AND "
        "(SELECT coalesce(sum(Importo), 0) FROM Pagamenti_Sosta WHERE Pagamenti_Sosta.conta = Auto.conta) = "
        "?");
    // The values of `condizione` in its order: the stay's number, then the out flag, the paid
    // flag, the cost and the further payments' total as the desk read them, amounts in
    // ten-thousandths.
    const QVariantList stato{deciso.conta, deciso.uscito, deciso.pagato, deciso.costo.decimillesimi(),
                             deciso.pagatoDopo.decimillesimi()};
    int cambiate = 0;
    if (deciso.pagato) {
        // paid before: the first payment keeps its amount, day and period; what
        // is still owed is a payment of its own, booked to the period open now
        cambiate =
            sql::esegui(archivio,
                        QStringLiteral("UPDATE Auto SET Data_Uscita = ?, Tempo = ?, Uscita = ?") + condizione,
                        QVariantList{r.oraUscita, tempo, r.uscita} + stato)
                .numRowsAffected();
        // The further payment is inserted only when the update matched the row and money is taken
        // now. It is dated `oggi` and booked to `idCassa`, which is 0 when no period is open.
        if (cambiate == 1 && r.pagatoOra > Importo())
            sql::inserisci(archivio,
                           QStringLiteral("INSERT INTO Pagamenti_Sosta (conta, ID_Utente, Importo, "
                                          "Data_Pagamento, Tipo_Pagamento) VALUES (?, ?, ?, ?, ?)"),
                           {deciso.conta, idCassa, r.pagatoOra.decimillesimi(), sql::data(archivio, oggi),
                            tipoPagamento},
                           QStringLiteral("ID_Pagamento_Sosta"));
    } else {
        cambiate =
            sql::esegui(archivio,
                        QStringLiteral("UPDATE Auto SET Data_Uscita = ?, Tempo = ?, Costo = ?, Uscita = ?, "
                                       "Data_Pagamento = ?, Pagato = ?, ID_Utente = ?, Tipo_Pagamento = ?") +
                            condizione,
                        QVariantList{r.oraUscita, tempo, r.costo.decimillesimi(), r.uscita,
                                     sql::data(archivio, oggi), r.pagato, idCassa, tipoPagamento} +
                            stato)
                .numRowsAffected();
    }
    // No row changed means the stay moved on since the decision. Nothing more is written and the
    // transaction is left unconfirmed.
    if (cambiate != 1) return std::nullopt;
    // The card is debited only when one is given and the exit takes money; `addebitato` stays
    // unset otherwise.
    if (tessera && r.pagatoOra > Importo()) {
        tessera->esito =
            tessere_sql::addebita(archivio,
                                  {tessera->idTessera, r.pagatoOra, tessera->quando,
                                   QStringLiteral("sosta %1 (%2)").arg(deciso.conta).arg(deciso.targa)},
                                  &tessera->saldo);
        // the transaction is not confirmed: the exit goes with the refused debit
        if (tessera->esito != tessere_sql::EsitoAddebito::Addebitato) return std::nullopt;
        tessera->addebitato = r.pagatoOra;
    }
    if (annotazione) registro_sql::annota(archivio, *annotazione);
    bool liberato = false;
    bool numerico = false;
    // Only a positive numeric cone is freed. The "..." this code writes on release does not parse
    // as a number, so a released cone is not freed again.
    const int birillo = deciso.birillo.toInt(&numerico);
    if (liberaBirillo && r.uscita && numerico && birillo > 0) {
        sql::esegui(archivio, QStringLiteral("UPDATE Birilli SET Occupato = ? WHERE Numero = ?"),
                    {false, birillo});
        sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Birillo = ? WHERE conta = ?"),
                    {QStringLiteral("..."), deciso.conta});
        liberato = true;
    }
    // The row is read back before confirming, so the caller gets it exactly as written, including
    // the cone mark.
    auto scritto = soggiorno(archivio, deciso.conta);
    t.conferma();
    // `birilloLiberato` is set only here; the earlier returns leave it untouched.
    if (birilloLiberato) *birilloLiberato = liberato;
    return scritto;
}

std::optional<EsitoAnnullamento> impedimentoAnnullamento(Database& archivio, qint64 conta, const QDate& oggi,
                                                         QDate* dataPagamento) {
    const auto s = soggiorno(archivio, conta);
    // A missing stay is reported as GiornoPassato.
    if (!s) return EsitoAnnullamento::GiornoPassato;
    // An unpaid stay has no payment date and counts as paid today, so it passes the day check.
    // Example: an invalid date with `oggi` 13/12 gives `pagato` 13/12, which is not before `oggi`.
    const QDate pagato = s->dataPagamento.isValid() ? s->dataPagamento : oggi;
    if (dataPagamento) *dataPagamento = pagato;
    if (pagato < oggi) return EsitoAnnullamento::GiornoPassato;
    // Any closed period holding the stay's first or further payments blocks the cancellation; the
    // stay's number is bound twice for the UNION.
    if (sql::valoreSingolo(
            archivio,
            QStringLiteral("SELECT count(*) FROM cassa WHERE Chiusa = ? AND %1").arg(kPeriodiDelSoggiorno),
            {true, conta, conta})
            .toInt() > 0)
        return EsitoAnnullamento::CassaChiusa;
    return std::nullopt;
}

EsitoAnnullamento annullaUscita(Database& archivio, qint64 conta, const QDate& oggi, QDate* dataPagamento,
                                const QString& motivo) {
    Transazione t(archivio);
    // a closing under way has read the stay in its totals: wait, and then find its period closed
    cassa_sql::attendiAperturaOChiusura(archivio);
    if (const auto impedimento = impedimentoAnnullamento(archivio, conta, oggi, dataPagamento))
        return *impedimento;
    // The check above has just found the stay within this transaction, so the value is present.
    const Soggiorno prima = *soggiorno(archivio, conta);
    // the period may be closed at another desk meanwhile: the condition is written with the change
    const int cambiate =
        sql::esegui(archivio,
                    QStringLiteral("UPDATE Auto SET Pagato = ?, Uscita = ?, Costo = 0, Tempo = ?, "
                                   "Data_Uscita = ?, Data_Pagamento = ?, ID_Utente = 0 WHERE conta = ? AND "
                                   "NOT EXISTS (SELECT 1 FROM cassa WHERE cassa.Chiusa = ? AND %1)")
                        .arg(kPeriodiDelSoggiorno),
                    {false, false, QStringLiteral("00:00"), QStringLiteral("00:00"), sql::data(archivio, {}),
                     conta, true, conta, conta})
            .numRowsAffected();
    // The update resets the stay to unpaid and inside, with cost 0, times "00:00", an empty
    // payment date and period 0. No row changed means a closed period was found, and nothing is
    // deleted or journaled.
    if (cambiate != 1) return EsitoAnnullamento::CassaChiusa;
    // Every further payment goes too, so no money of the stay is left in any period.
    sql::esegui(archivio, QStringLiteral("DELETE FROM Pagamenti_Sosta WHERE conta = ?"), {conta});
    // The journal records the total taken (first and further payments) only when the stay was
    // paid, with the old state as text and the new state.
    registro_sql::annota(archivio,
                         {registro_sql::Azione::UscitaAnnullata, soggiorni_sql::nelRegistro(prima),
                          soggiorni_sql::statoNelRegistro(prima), QStringLiteral("non pagata, in garage"),
                          prima.pagato ? prima.costoTotale() : Importo(), motivo});
    t.conferma();
    return EsitoAnnullamento::Annullata;
}

void cambiaTipoPagamento(Database& archivio, qint64 conta, const QString& tipo) {
    Transazione t(archivio);
    const auto prima = soggiorno(archivio, conta);
    // An unknown stay or an unchanged type writes nothing and adds no journal entry.
    if (!prima || prima->tipoPagamento == tipo) return;
    sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Tipo_Pagamento = ? WHERE conta = ?"),
                {tipo, conta});
    // The amount journaled is the first payment's cost alone, and only for a paid stay.
    registro_sql::annota(archivio,
                         {registro_sql::Azione::TipoPagamentoCambiato, soggiorni_sql::nelRegistro(*prima),
                          prima->tipoPagamento, tipo, prima->pagato ? prima->costo : Importo()});
    t.conferma();
}

}  // namespace uscite_sql
