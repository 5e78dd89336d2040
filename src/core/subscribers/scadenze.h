#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// When a subscription fee is due, and the memos with their reminders.
namespace scadenze {

// The expiries due on a reference day: the ten days before it and the day itself.
struct Finestra {
    QDate dal;
    QDate al;
};
Finestra finestraDovute(const QDate& riferimento);
// A running subscription expiring in the window; a stopped one never is.
bool dovuto(const QDate& scadenza, bool inEssere, const QDate& riferimento);

// A memo attached to a subscription vehicle (table Memo).
struct Memo {
    qint64 idMezzo = 0;
    QDate giorno;
    QString ora;  // "hh:mm"
    QString nota;
    bool avvisami = false;
    bool operator==(const Memo&) const = default;
};
inline constexpr int kLunghezzaNota = 250;

// A memo whose reminder falls now, with the vehicle it belongs to.
struct Avviso {
    Memo memo;
    QString cliente;
    QString modello;
    QString targa;
};
// The text of the tray balloon: at most the first five, one after the other.
QString testoAvvisi(const std::vector<Avviso>& avvisi);

// The colour of a vehicle's first cell in the subscription list.
enum class SegnoMemo {
    Nessuno,   // no active memo
    Passato,   // its first memo is dated before today
    InArrivo,  // dated today or later
};
SegnoMemo segnoMemo(const std::optional<QDate>& primoMemo, const QDate& oggi);

}  // namespace scadenze
