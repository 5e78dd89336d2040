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
        QStringLiteral("SELECT %1 FROM Auto WHERE NOT (Uscita = ? AND Pagato = ?) AND Targa %2 ? ESCAPE '\\' "
                       "ORDER BY conta DESC")
            .arg(kColonne, sql::operatoreLike(archivio)),
        {true, true, sql::contiene(testo)}));
}

bool scriviUscita(Database& archivio, qint64 conta, const uscita::Risultato& r, const QString& tipoPagamento,
                  const QDate& oggi, bool liberaBirillo) {
    Transazione t(archivio);
    const auto attuale = soggiorno(archivio, conta);
    if (!attuale)
        throw ErroreArchivio(QStringLiteral("ATTENZIONE!! IL SOGGIORNO N. %1 NON ESISTE PIU'.").arg(conta));
    const QDate dataPagamento = (attuale->pagato && attuale->data != oggi) ? attuale->dataPagamento : oggi;
    const auto cassa = cassa_sql::aperto(archivio);
    QString tempo = r.tempo;
    tempo.remove(QLatin1Char('-'));
    sql::esegui(
        archivio,
        QStringLiteral("UPDATE Auto SET Data_Uscita = ?, Tempo = ?, Costo = ?, Uscita = ?, "
                       "Data_Pagamento = ?, Pagato = ?, ID_Utente = ?, Tipo_Pagamento = ? WHERE conta = ?"),
        {r.oraUscita, tempo, r.costo.decimillesimi(), r.uscita, sql::data(archivio, dataPagamento), r.pagato,
         cassa ? cassa->id : 0, tipoPagamento, conta});
    bool liberato = false;
    bool numerico = false;
    const int birillo = attuale->birillo.toInt(&numerico);
    if (liberaBirillo && r.uscita && numerico && birillo > 0) {
        sql::esegui(archivio, QStringLiteral("UPDATE Birilli SET Occupato = ? WHERE Numero = ?"),
                    {false, birillo});
        sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Birillo = ? WHERE conta = ?"),
                    {QStringLiteral("..."), conta});
        liberato = true;
    }
    t.conferma();
    return liberato;
}

bool annullabile(Database& archivio, qint64 conta, const QDate& oggi, QDate* dataPagamento) {
    const auto s = soggiorno(archivio, conta);
    if (!s) return false;
    const QDate pagato = s->dataPagamento.isValid() ? s->dataPagamento : oggi;
    if (dataPagamento) *dataPagamento = pagato;
    return pagato >= oggi;
}

EsitoAnnullamento annullaUscita(Database& archivio, qint64 conta, const QDate& oggi, QDate* dataPagamento) {
    if (!annullabile(archivio, conta, oggi, dataPagamento)) return EsitoAnnullamento::GiornoPassato;
    Transazione t(archivio);
    sql::esegui(
        archivio,
        QStringLiteral("UPDATE Auto SET Pagato = ?, Uscita = ?, Costo = 0, Tempo = ?, Data_Uscita = ?, "
                       "Data_Pagamento = ?, ID_Utente = 0 WHERE conta = ?"),
        {false, false, QStringLiteral("00:00"), QStringLiteral("00:00"), sql::data(archivio, {}), conta});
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
