/*
 * Writes the tariff options: the prices of a Parametri row, the auxiliary tariffs and the
 * conventions, and reads the holidays. Amounts go to the database as integers from
 * decimillesimi(). Each write runs in a Transazione confirmed only after its statements, and
 * eliminaConvenzione first looks for vehicles still inside under the convention before deleting
 * it.
 */
#include "settings/impostazioni_tariffe_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/colonne_parametri.h"
#include "parking/ingresso.h"
#include "parking/tipo_sosta.h"
#include "settings/impostazioni_tariffe_scritture.h"

#include <QSqlQuery>

namespace impostazioni_tariffe_sql {
bool salvaListino(Database& archivio, int codice, const Listino& l) {
    // Checked first so that a missing row gives false instead of an UPDATE that changes nothing.
    if (sql::valoreSingolo(archivio, QStringLiteral("SELECT count(*) FROM Parametri WHERE Cod_Parametri = ?"),
                           {codice})
            .toInt() == 0)
        return false;
    QStringList assegnazioni;
    QVariantList valori;
    // The listino needs a price set for every letter in kColonneCategorie; each letter adds four
    // columns, so with three categories the statement has 12 plus the 7 columns below.
    for (const ColonneCategoria& c : kColonneCategorie) {
        const PrezziCategoria p = l.categorie.at(QString::fromLatin1(c.lettera));
        for (const auto& [colonna, importo] :
             {std::pair{c.primaOra, p.primaOra}, std::pair{c.oreSuccessive, p.oreSuccessive},
              std::pair{c.giorno, p.giorno}, std::pair{c.notte, p.notte}}) {
            // Column names come from kColonneCategorie, not from input; only the amounts are
            // bound.
            assegnazioni << QString::fromLatin1(colonna) + QStringLiteral(" = ?");
            valori << importo.decimillesimi();
        }
    }
    assegnazioni << QStringLiteral("Costo_Giornaliero = ?") << QStringLiteral("Costo_Notturno = ?")
                 << QStringLiteral("Costo_Festivo = ?") << QStringLiteral("Tolleranza = ?")
                 << QStringLiteral("Tolleranza_si_no = ?") << QStringLiteral("Frazionamento = ?")
                 << QStringLiteral("N_Stampe = ?");
    // Values follow the assignments in the same order, and codice goes last for the WHERE
    // placeholder.
    valori << l.giornaliero.decimillesimi() << l.notturno.decimillesimi() << l.festivo.decimillesimi()
           << l.tolleranza << l.tolleranzaAttiva << l.frazionamento << l.copieIngresso << codice;
    Transazione t(archivio);
    sql::esegui(archivio,
                QStringLiteral("UPDATE Parametri SET %1 WHERE Cod_Parametri = ?")
                    .arg(assegnazioni.join(QStringLiteral(", "))),
                valori);
    t.conferma();
    return true;
}

void salvaTariffaAusiliaria(Database& archivio, const TariffaAusiliaria& a) {
    Transazione t(archivio);
    // Key and letter are left out of the SET; an id with no row changes nothing.
    sql::esegui(
        archivio,
        QStringLiteral("UPDATE tariffe_Parcheggio SET Descrizione = ?, Prima_Ora = ?, Ora_Successiva = ?, "
                       "Attivo = ? WHERE ID_Tariffe = ?"),
        {a.descrizione, a.primaOra.decimillesimi(), a.oreSuccessive.decimillesimi(), a.attiva, a.id});
    t.conferma();
}

std::vector<tariffe::Festa> festivita(Database& archivio) {
    QSqlQuery q = sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT ID_Feste, Giorno, Mese, Descrizione, Festivita FROM Festivita ORDER BY Mese, Giorno"));
    std::vector<tariffe::Festa> righe;
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toBool()});
    return righe;
}

qint64 aggiungiConvenzione(Database& archivio, const Convenzione& c) {
    Transazione t(archivio);
    // The new key is taken from the Id_convenzione column and returned.
    const qint64 id = sql::inserisci(
        archivio,
        QStringLiteral(
            "INSERT INTO Le_Convenzioni (Nome_Convenzione, Tipo_Convenzione, Importo_convenzione, "
            "Importo_Sforamento, tempo_Convenzione, Attivo, Mio_importo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {c.nome, c.tipo, c.importo.decimillesimi(), c.sforamento.decimillesimi(), c.tempo, c.attiva,
         c.mioImporto.decimillesimi()},
        QStringLiteral("Id_convenzione"));
    t.conferma();
    return id;
}

bool invertiAttiva(Database& archivio, qint64 id) {
    // The current mark is read first, then its opposite is written and returned.
    const bool attiva =
        sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT Attivo FROM Le_Convenzioni WHERE Id_convenzione = ?"), {id})
            .toBool();
    Transazione t(archivio);
    sql::esegui(archivio, QStringLiteral("UPDATE Le_Convenzioni SET Attivo = ? WHERE Id_convenzione = ?"),
                {!attiva, id});
    t.conferma();
    return !attiva;
}

void salvaConvenzione(Database& archivio, const Convenzione& c) {
    Transazione t(archivio);
    sql::esegui(archivio,
                QStringLiteral("UPDATE Le_Convenzioni SET Nome_Convenzione = ?, Importo_convenzione = ?, "
                               "Mio_importo = ? WHERE Id_convenzione = ?"),
                {c.nome, c.importo.decimillesimi(), c.mioImporto.decimillesimi(), c.id});
    t.conferma();
}

bool eliminaConvenzione(Database& archivio, qint64 id) {
    Transazione t(archivio);
    // a vehicle still inside under it could not be priced at its exit
    QSqlQuery dentro = sql::esegui(
        archivio,
        QStringLiteral("SELECT Tipo_Assistenza FROM Auto WHERE Uscita = ? AND Tipo_Assistenza LIKE ?"),
        {false, ingresso::kInConvenzione + QLatin1Char('%')});
    while (dentro.next())
        if (TipoSosta::daTesto(dentro.value(0).toString()) == TipoSosta::convenzione(id)) return false;
    // Reached only when no vehicle inside belongs to this convention.
    sql::esegui(archivio, QStringLiteral("DELETE FROM Le_Convenzioni WHERE Id_convenzione = ?"), {id});
    t.conferma();
    return true;
}

}  // namespace impostazioni_tariffe_sql
