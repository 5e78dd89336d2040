#include "reports/foglio_prospetto.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace foglio_prospetto {

namespace {

using foglio_calcolo::Valore;

// Times are kept as "hh:mm" text, older rows with "." between: a time in the
// sheet when readable, the text otherwise.
Valore ora(const QString& testo) {
    const QString t = QString(testo).replace(QLatin1Char('.'), QLatin1Char(':'));
    const QTime letta = QTime::fromString(t, QStringLiteral("hh:mm"));
    if (letta.isValid()) return letta;
    return t;
}

}  // namespace

foglio_calcolo::Foglio foglio(const std::vector<prospetto::Riga>& righe, bool conImporti,
                              const std::array<QString, 4>& ditta) {
    foglio_calcolo::Foglio f;
    f.nome = QStringLiteral("Prospetto Parcheggi");
    const auto centro = foglio_calcolo::Allineamento::Centro;
    f.colonne = {{QStringLiteral("Tipo Parcheggio"), 16, false, false, centro},
                 {QStringLiteral("Marca/Modello Veicolo "), 22, false, false, centro},
                 {QStringLiteral("Targa"), 16, false, true, centro},
                 {QStringLiteral("Data Ingresso"), 16, false, true, centro},
                 {QStringLiteral("Ora Ingresso"), 16, false, true, centro},
                 {QStringLiteral("Data Uscita"), 16, false, true, centro},
                 {QStringLiteral("Ora Uscita"), 16, false, true, centro},
                 {QStringLiteral("Tempo di Permanenza"), 21, false, false, centro}};
    // the rows centred, the amounts left-aligned; an empty report gets no sum
    if (conImporti)
        f.colonne.push_back(
            {QStringLiteral("Costo"), 10, !righe.empty(), false, foglio_calcolo::Allineamento::Sinistra});
    f.righe.reserve(righe.size());
    for (const prospetto::Riga& r : righe) {
        std::vector<Valore> celle = {prospetto::tipoBreve(r.tipoAssistenza),
                                     QStringLiteral("%1 %2").arg(r.marca, r.modello),
                                     r.targa,
                                     r.data,
                                     ora(r.oraEntrata),
                                     r.dataPagamento,
                                     ora(r.oraUscita),
                                     QString(r.tempo).replace(QLatin1Char('.'), QLatin1Char(':'))};
        if (conImporti) celle.push_back(r.costo);
        f.righe.push_back(std::move(celle));
    }
    f.sotto.push_back({2, {QStringLiteral("Totale Veicoli:"), qint64(righe.size())}, true});
    for (int i = 0; i < 4; ++i) f.sotto.push_back({4 + i, {ditta[size_t(i)]}, i == 3});
    return f;
}

QString nomeFile(const QDateTime& adesso, int numero) {
    const QString ora = adesso.toString(QStringLiteral("HH.mm.ss"));
    return QStringLiteral("Data %1 Ora (%2)%3.xlsx")
        .arg(adesso.toString(QStringLiteral("dd_MM_yyyy")), ora,
             numero > 1 ? QStringLiteral(" %1").arg(numero) : QString());
}

QString fileLibero(const QString& cartella, const QDateTime& adesso) {
    const QDir dir(cartella);
    for (int numero = 1;; ++numero) {
        const QString percorso = dir.filePath(nomeFile(adesso, numero));
        if (!QFileInfo::exists(percorso)) return percorso;
    }
}

}  // namespace foglio_prospetto
