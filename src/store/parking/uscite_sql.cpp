#include "parking/uscite_sql.h"

#include "cash/cassa_sql.h"
#include "parking/soggiorni_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"

#include <QSqlQuery>

namespace uscite_sql {
namespace {

const QString kColonne = soggiorni_sql::colonne();

std::optional<Soggiorno> primo(QSqlQuery q) {
    if (!q.next()) return std::nullopt;
    return soggiorni_sql::leggi(q);
}

}  // namespace

std::optional<Soggiorno> soggiorno(Database& archivio, qint64 conta) {
    return primo(
        sql::esegui(archivio, QStringLiteral("SELECT %1 FROM Auto WHERE conta = ?").arg(kColonne), {conta}));
}

std::optional<Soggiorno> daFarUscire(Database& archivio, const QString& testo) {
    return primo(sql::esegui(
        archivio,
        // the whole plate: a part of it would let out another vehicle ("AB1234" inside "ZAB1234")
        QStringLiteral("SELECT %1 FROM Auto WHERE NOT (Uscita = ? AND Pagato = ?) AND UPPER(Targa) = ? "
                       "ORDER BY conta DESC")
            .arg(kColonne),
        {true, true, testo.trimmed().toUpper()}));
}

std::optional<Soggiorno> scriviUscita(Database& archivio, const Soggiorno& deciso, const uscita::Risultato& r,
                                      const QString& tipoPagamento, const QDate& oggi, bool liberaBirillo,
                                      bool* birilloLiberato) {
    Transazione t(archivio);
    const QDate dataPagamento = (deciso.pagato && deciso.data != oggi) ? deciso.dataPagamento : oggi;
    // the period read under the lock: one being closed is not booked to after its totals were read
    cassa_sql::attendiAperturaOChiusura(archivio);
    const auto cassa = cassa_sql::aperto(archivio);
    QString tempo = r.tempo;
    tempo.remove(QLatin1Char('-'));
    // only if the row is still as it was when the exit was decided: another desk may have let it out
    const int cambiate =
        sql::esegui(archivio,
                    QStringLiteral("UPDATE Auto SET Data_Uscita = ?, Tempo = ?, Costo = ?, Uscita = ?, "
                                   "Data_Pagamento = ?, Pagato = ?, ID_Utente = ?, Tipo_Pagamento = ? "
                                   "WHERE conta = ? AND Uscita = ? AND Pagato = ? AND Costo = ?"),
                    {r.oraUscita, tempo, r.costo.decimillesimi(), r.uscita,
                     sql::data(archivio, dataPagamento), r.pagato, cassa ? cassa->id : 0, tipoPagamento,
                     deciso.conta, deciso.uscito, deciso.pagato, deciso.costo.decimillesimi()})
            .numRowsAffected();
    if (cambiate != 1) return std::nullopt;
    bool liberato = false;
    bool numerico = false;
    const int birillo = deciso.birillo.toInt(&numerico);
    if (liberaBirillo && r.uscita && numerico && birillo > 0) {
        sql::esegui(archivio, QStringLiteral("UPDATE Birilli SET Occupato = ? WHERE Numero = ?"),
                    {false, birillo});
        sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Birillo = ? WHERE conta = ?"),
                    {QStringLiteral("..."), deciso.conta});
        liberato = true;
    }
    auto scritto = soggiorno(archivio, deciso.conta);
    t.conferma();
    if (birilloLiberato) *birilloLiberato = liberato;
    return scritto;
}

std::optional<EsitoAnnullamento> impedimentoAnnullamento(Database& archivio, qint64 conta, const QDate& oggi,
                                                         QDate* dataPagamento) {
    const auto s = soggiorno(archivio, conta);
    if (!s) return EsitoAnnullamento::GiornoPassato;
    const QDate pagato = s->dataPagamento.isValid() ? s->dataPagamento : oggi;
    if (dataPagamento) *dataPagamento = pagato;
    if (pagato < oggi) return EsitoAnnullamento::GiornoPassato;
    if (s->idCassa != 0) {
        const auto periodo = cassa_sql::periodo(archivio, s->idCassa);
        if (periodo && periodo->chiusa) return EsitoAnnullamento::CassaChiusa;
    }
    return std::nullopt;
}

EsitoAnnullamento annullaUscita(Database& archivio, qint64 conta, const QDate& oggi, QDate* dataPagamento) {
    Transazione t(archivio);
    // a closing under way has read the stay in its totals: wait, and then find its period closed
    cassa_sql::attendiAperturaOChiusura(archivio);
    if (const auto impedimento = impedimentoAnnullamento(archivio, conta, oggi, dataPagamento))
        return *impedimento;
    // the period may be closed at another desk meanwhile: the condition is written with the change
    const int cambiate =
        sql::esegui(archivio,
                    QStringLiteral("UPDATE Auto SET Pagato = ?, Uscita = ?, Costo = 0, Tempo = ?, "
                                   "Data_Uscita = ?, Data_Pagamento = ?, ID_Utente = 0 WHERE conta = ? AND "
                                   "NOT EXISTS (SELECT 1 FROM cassa WHERE cassa.ID_Cassa = Auto.ID_Utente "
                                   "AND cassa.Chiusa = ?)"),
                    {false, false, QStringLiteral("00:00"), QStringLiteral("00:00"), sql::data(archivio, {}),
                     conta, true})
            .numRowsAffected();
    if (cambiate != 1) return EsitoAnnullamento::CassaChiusa;
    t.conferma();
    return EsitoAnnullamento::Annullata;
}

void cambiaTipoPagamento(Database& archivio, qint64 conta, const QString& tipo) {
    Transazione t(archivio);
    sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Tipo_Pagamento = ? WHERE conta = ?"),
                {tipo, conta});
    t.conferma();
}

}  // namespace uscite_sql
