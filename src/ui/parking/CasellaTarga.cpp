#include "parking/CasellaTarga.h"

#include "archivio/errore_archivio.h"
#include "parking/parcheggio_sql.h"

#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

CasellaTarga::CasellaTarga(Database& archivio, QWidget* genitore)
    : QComboBox(genitore), m_archivio(archivio), m_targhe(new QStringListModel(this)) {
    setEditable(true);
    // the completer has a list of its own: changing the box's items while the
    // operator types would rewrite the text under the cursor
    setCompleter(new QCompleter(m_targhe, this));
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& testo) {
        m_targhe->setStringList(testo.isEmpty() ? QStringList() : proposte(testo));
    });
}

void CasellaTarga::showPopup() {
    const QString testo = currentText();
    clear();
    addItems(proposte(testo));
    setEditText(testo);
    QComboBox::showPopup();
}

QStringList CasellaTarga::proposte(const QString& testo) const {
    try {
        return parcheggio_sql::targheCheInizianoCon(m_archivio, testo, kProposte);
    } catch (const ErroreArchivio&) {
        // the list is only a help for typing: the entry itself reports the archive's failure
        return {};
    }
}
