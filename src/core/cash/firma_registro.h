#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The keyed link of the journal: each entry's hash signed with the archive's
// secret together with the link before it, so a chain rewritten with freshly
// computed plain hashes does not verify without the secret.
namespace firma_registro {

// 32 random bytes from the system's generator.
QByteArray nuovoSegreto();
// HMAC-SHA-256 of the entry's hash and the previous entry's link, in hex.
QString firma(const QByteArray& segreto, const QString& impronta, const QString& firmaPrecedente);
// What the archive keeps to recognise its secret without holding it.
QString controllo(const QByteArray& segreto);
// Seals the point up to which the chain was found sound (the entry, how many
// entries up to it, its hash), so it cannot be moved unseen.
QString sigillo(const QByteArray& segreto, qint64 voce, qint64 voci, const QString& impronta);

// "3F9A12B4…0C2D11C2": the first and last 8 hex digits, as paper shows a hash.
QString improntaBreve(const QString& impronta);
// "Registro: 1.234 voci, impronta 3F9A12B4…0C2D11C2".
QString rigaAncora(qint64 voci, const QString& impronta);

}  // namespace firma_registro
