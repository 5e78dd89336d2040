/*
 * Checks the name of a folder to create for the exports, and builds the mailto link that sends one
 * exported file.
 */
#include "settings/cartella_excel.h"

namespace cartella_excel {

QString erroreNomeCartella(const QString& nome) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) return QStringLiteral("INDICARE IL NOME DELLA CARTELLA DA CREARE.");
    // The name is judged after trimming. ".." anywhere in it is refused, so "a..b" fails too.
    if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n == QStringLiteral(".") ||
        n.contains(QStringLiteral("..")))
        return QStringLiteral("IL NOME DELLA CARTELLA NON PUO' CONTENERE \"/\", \"\\\" O \"..\".");
    return {};
}

QUrl collegamentoPosta(const QString& destinatario, const QString& copia, const QString& oggetto,
                       const QString& corpo, const QString& allegato) {
    const auto codifica = [](const QString& v) {
        // Every character outside the unreserved set is percent-encoded, except '@', which stays
        // literal in addresses. So "a&b" becomes "a%26b".
        return QString::fromLatin1(QUrl::toPercentEncoding(v, "@"));
    };
    QStringList parametri = {QStringLiteral("subject=") + codifica(oggetto),
                             QStringLiteral("body=") + codifica(corpo)};
    if (!copia.isEmpty()) parametri << QStringLiteral("cc=") + codifica(copia);
    if (!allegato.isEmpty()) parametri << QStringLiteral("attach=") + codifica(allegato);
    // In StrictMode, QUrl rejects a malformed link instead of correcting it.
    return QUrl(QStringLiteral("mailto:") + codifica(destinatario) + QLatin1Char('?') +
                    parametri.join(QLatin1Char('&')),
                QUrl::StrictMode);
}

}  // namespace cartella_excel
