/*
 * Decides which expiries fall due in the window ending on a reference day, composes the reminder
 * balloon text and picks the memo colour of a list cell.
 */
#include "subscribers/scadenze.h"

#include "common/date_italiane.h"

namespace scadenze {

Finestra finestraDovute(const QDate& riferimento) {
    return {riferimento.addDays(-10), riferimento};
}

bool dovuto(const QDate& scadenza, bool inEssere, const QDate& riferimento) {
    const Finestra f = finestraDovute(riferimento);
    // Both ends are included: with reference 20/03 the window runs from 10/03 to 20/03.
    return inEssere && scadenza.isValid() && scadenza >= f.dal && scadenza <= f.al;
}

QString testoAvvisi(const std::vector<Avviso>& avvisi) {
    QString testo;
    const QString spazi = QStringLiteral("  ");
    // Only the first five notices are written, each on two lines: the vehicle and time, then the
    // note.
    for (size_t i = 0; i < avvisi.size() && i < 5; ++i) {
        const Avviso& a = avvisi[i];
        testo += a.cliente + spazi + a.modello + spazi + a.targa + spazi +
                 date_italiane::formatoData(a.memo.giorno) + spazi + a.memo.ora + QLatin1Char('\n') +
                 a.memo.nota + QLatin1Char('\n');
    }
    return testo;
}

SegnoMemo segnoMemo(const std::optional<QDate>& primoMemo, const QDate& oggi) {
    if (!primoMemo) return SegnoMemo::Nessuno;
    // A memo dated today counts as coming, not past.
    return *primoMemo < oggi ? SegnoMemo::Passato : SegnoMemo::InArrivo;
}

}  // namespace scadenze
