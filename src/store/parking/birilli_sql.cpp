/*
 * Keeps the Birilli table of cones in step with the Birillo column of stays in Auto. A stay stores
 * its cone as zero-padded text such as "07", or "..." when it has none. assegna and
 * liberaDelSoggiorno change both tables inside one Transazione; liberaDopoCancellazione runs
 * inside its caller's transaction. Cones with an empty Tipo are left out of every listing.
 */
#include "parking/birilli_sql.h"

#include "archivio/sql.h"
#include "archivio/transazione.h"
#include "parking/birilli_scritture.h"

#include <QSqlQuery>

namespace birilli_sql {
namespace {

// Reads the columns ID_Birillo, Numero, Tipo and Occupato in that order, with Tipo trimmed of
// padding.
std::vector<Birillo> elenco(QSqlQuery q) {
    std::vector<Birillo> righe;
    while (q.next())
        righe.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                         q.value(3).toBool()});
    return righe;
}

// The Birillo value of a stay that holds no cone.
const QString kNessuno = QStringLiteral("...");

// Only a positive number frees a cone: "07" frees 7, while "..." or "" frees nothing.
void liberaNumero(Database& archivio, const QString& birillo) {
    bool numerico = false;
    const int numero = birillo.toInt(&numerico);
    if (numerico && numero > 0)
        sql::esegui(archivio, QStringLiteral("UPDATE Birilli SET Occupato = ? WHERE Numero = ?"),
                    {false, numero});
}

}  // namespace

// Zero-pads to two digits, the form stays store: 7 gives "07", and 123 stays "123".
QString numeroBirillo(int numero) {
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// Only free cones with a non-empty Tipo, ordered by Numero.
std::vector<Birillo> liberi(Database& archivio) {
    return elenco(
        sql::esegui(archivio,
                    QStringLiteral("SELECT ID_Birillo, Numero, Tipo, Occupato FROM Birilli WHERE Tipo <> '' "
                                   "AND Occupato = ? ORDER BY Numero"),
                    {false}));
}

// Every cone with a non-empty Tipo, free or not, ordered by Numero.
std::vector<Birillo> tutti(Database& archivio) {
    return elenco(sql::esegui(
        archivio,
        QStringLiteral(
            "SELECT ID_Birillo, Numero, Tipo, Occupato FROM Birilli WHERE Tipo <> '' ORDER BY Numero")));
}

// An unknown conta gives whatever valoreSingolo yields, converted to a string.
QString birilloDelSoggiorno(Database& archivio, qint64 conta) {
    return sql::valoreSingolo(archivio, QStringLiteral("SELECT Birillo FROM Auto WHERE conta = ?"), {conta})
        .toString();
}

void assegna(Database& archivio, qint64 conta, int numero) {
    Transazione t(archivio);
    const QString attuale = birilloDelSoggiorno(archivio, conta);
    // The old cone is freed before the new one is marked, so reassigning the same number ends
    // occupied rather than free.
    if (attuale != kNessuno) liberaNumero(archivio, attuale);
    sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Birillo = ? WHERE conta = ?"),
                {numeroBirillo(numero), conta});
    // Marks every row with that Numero, even one with an empty Tipo.
    sql::esegui(archivio, QStringLiteral("UPDATE Birilli SET Occupato = ? WHERE Numero = ?"), {true, numero});
    t.conferma();
}

bool liberaDelSoggiorno(Database& archivio, qint64 conta) {
    Transazione t(archivio);
    const QString attuale = birilloDelSoggiorno(archivio, conta);
    // Returns before conferma, when nothing has been written yet.
    if (attuale == kNessuno || attuale.isEmpty()) return false;
    liberaNumero(archivio, attuale);
    sql::esegui(archivio, QStringLiteral("UPDATE Auto SET Birillo = ? WHERE conta = ?"), {kNessuno, conta});
    t.conferma();
    return true;
}

// Opens no Transazione of its own, so the freeing commits together with the caller's deletion.
void liberaDopoCancellazione(Database& archivio, const QStringList& birilli) {
    for (const QString& birillo : birilli) {
        bool numerico = false;
        const int numero = birillo.toInt(&numerico);
        if (!numerico || numero <= 0) continue;
        // A cone stays occupied while a stay with Uscita false holds the same padded number.
        // numeroBirillo makes "7" and "07" match the same text.
        sql::esegui(archivio,
                    QStringLiteral("UPDATE Birilli SET Occupato = ? WHERE Numero = ? AND NOT EXISTS "
                                   "(SELECT 1 FROM Auto WHERE Birillo = ? AND Uscita = ?)"),
                    {false, numero, numeroBirillo(numero), false});
    }
}

// Everything is replaced in one Transazione, so the table is never seen half rebuilt.
void rigenera(Database& archivio, int quanti) {
    Transazione t(archivio);
    sql::esegui(archivio, QStringLiteral("DELETE FROM Birilli"));
    // Tipo is "Birillo,(n)", never empty, so every new cone shows in the listings.
    for (int i = 1; i <= quanti; ++i)
        sql::esegui(archivio, QStringLiteral("INSERT INTO Birilli (Tipo, Numero, Occupato) VALUES (?, ?, ?)"),
                    {QStringLiteral("Birillo,(%1)").arg(i), i, false});
    t.conferma();
}

// Gives the newest stay that holds the cone unless it has both exited and paid; an invalid result
// is taken as no stay.
std::optional<qint64> soggiornoConBirillo(Database& archivio, int numero) {
    const QVariant conta =
        sql::valoreSingolo(archivio,
                           QStringLiteral("SELECT conta FROM Auto WHERE Birillo = ? AND NOT (Uscita = ? "
                                          "AND Pagato = ?) ORDER BY conta DESC"),
                           {numeroBirillo(numero), true, true});
    if (!conta.isValid()) return std::nullopt;
    return conta.toLongLong();
}

}  // namespace birilli_sql
