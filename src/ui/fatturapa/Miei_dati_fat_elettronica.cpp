/*
 * Edits the seller's own company data used on electronic invoices, stored as a single record. The
 * constructor builds seven length-capped boxes, title-cases three of them when editing ends, and
 * makes Enter move focus from box to box. It then loads the stored record with cedente_sql::leggi
 * and keeps its id in m_id. salva asks for confirmation, then passes the trimmed values and that
 * id to salvataggio_cedente::salva. It closes the dialog only when that call reports success.
 */
#include "fatturapa/Miei_dati_fat_elettronica.h"

#include "archivio/errore_archivio.h"
#include "common/etichette.h"
#include "common/messaggi.h"
#include "fatturapa/salvataggio_cedente.h"
#include "shell/programma.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Creates a box owned by genitore. QLineEdit also truncates text given through setText to this
// limit, so stored values longer than the cap are cut when loaded.
QLineEdit* casella(const char* nome, int lunghezza, QWidget* genitore) {
    auto* c = new QLineEdit(genitore);
    c->setObjectName(QLatin1String(nome));
    c->setMaxLength(lunghezza);
    return c;
}

}  // namespace

// Each letter is tested against the lowered copy, so raising one letter never affects the test for
// the next. Only a-z counts as a letter, so apostrophes, digits and accented letters all start a
// new word: "sant'ANGELO" becomes "Sant'Angelo", "3a strada" becomes "3A Strada", and "àrea"
// becomes "àRea".
QString Miei_dati_fat_elettronica::maiuscoleIniziali(const QString& testo) {
    const QString minuscolo = testo.toLower();
    QString t = minuscolo;
    auto az = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
    for (qsizetype i = 0; i < t.size(); ++i)
        if (az(minuscolo[i]) && (i == 0 || !az(minuscolo[i - 1]))) t[i] = minuscolo[i].toUpper();
    return t;
}

Miei_dati_fat_elettronica::Miei_dati_fat_elettronica(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Dati Cedente Fatt. Elettronica"));
    m_ragioneSociale = casella("ragioneSociale", 52, this);
    m_via = casella("via", 50, this);
    m_citta = casella("citta", 35, this);
    m_cap = casella("cap", 5, this);
    m_provincia = casella("provincia", 2, this);
    m_nazione = casella("nazione", 2, this);
    m_partitaIva = casella("partitaIva", 11, this);
    // Accepts any mix of digits and spaces, including empty text; the length caps of 5 and 11
    // still apply on top of it.
    const QRegularExpression cifre(QStringLiteral("[0-9 ]*"));
    m_cap->setValidator(new QRegularExpressionValidator(cifre, m_cap));
    m_partitaIva->setValidator(new QRegularExpressionValidator(cifre, m_partitaIva));
    // Default for a new record; replaced when a stored record is loaded.
    m_nazione->setText(QStringLiteral("IT"));
    // editingFinished fires on Enter or on loss of focus, so the casing is applied before salva
    // reads the text.
    for (QLineEdit* c : {m_ragioneSociale, m_via, m_citta})
        connect(c, &QLineEdit::editingFinished, c, [c] { c->setText(maiuscoleIniziali(c->text())); });
    QLineEdit* ordine[] = {m_ragioneSociale, m_via, m_citta, m_cap, m_provincia, m_nazione, m_partitaIva};
    // Six links for seven boxes: Enter in the last box, Partita Iva, moves focus nowhere.
    for (int i = 0; i + 1 < 7; ++i)
        connect(ordine[i], &QLineEdit::returnPressed, ordine[i + 1], [s = ordine[i + 1]] { s->setFocus(); });

    auto* modulo = new QFormLayout;
    modulo->addRow(etichettaPer(QStringLiteral("&Ragione Sociale"), m_ragioneSociale), m_ragioneSociale);
    modulo->addRow(etichettaPer(QStringLiteral("&Via"), m_via), m_via);
    modulo->addRow(etichettaPer(QStringLiteral("Ci&ttà"), m_citta), m_citta);
    modulo->addRow(etichettaPer(QStringLiteral("&CAP"), m_cap), m_cap);
    modulo->addRow(etichettaPer(QStringLiteral("Pr&ov."), m_provincia), m_provincia);
    modulo->addRow(etichettaPer(QStringLiteral("&Naz."), m_nazione), m_nazione);
    modulo->addRow(etichettaPer(QStringLiteral("&Partita Iva"), m_partitaIva), m_partitaIva);
    auto* salvaPulsante = new QPushButton(QStringLiteral("&Salva"));
    salvaPulsante->setObjectName(QStringLiteral("salva"));
    // Neither button is auto-default, so Enter in a box only moves focus and never presses Salva
    // or Esci.
    salvaPulsante->setAutoDefault(false);
    auto* esci = new QPushButton(QStringLiteral("&Esci"));
    esci->setObjectName(QStringLiteral("esci"));
    esci->setAutoDefault(false);
    connect(salvaPulsante, &QPushButton::clicked, this, &Miei_dati_fat_elettronica::salva);
    connect(esci, &QPushButton::clicked, this, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(salvaPulsante);
    pulsanti->addWidget(esci);
    m_ragioneSociale->setMinimumWidth(340);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modulo);
    layout->addLayout(pulsanti);

    // On a read error the boxes stay empty, Naz. keeps "IT", and m_id keeps 0.
    try {
        // With no stored record the dialog starts blank and m_id stays 0.
        if (const auto c = cedente_sql::leggi(m_programma.archivio)) {
            m_id = c->id;
            m_ragioneSociale->setText(c->ragioneSociale);
            m_via->setText(c->indirizzo);
            m_citta->setText(c->citta);
            m_cap->setText(c->cap);
            m_provincia->setText(c->provincia);
            m_nazione->setText(c->nazione);
            m_partitaIva->setText(c->partitaIva);
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
}

bool Miei_dati_fat_elettronica::salva() {
    // Any answer other than Si returns false and keeps the dialog open with its values.
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI IL SALVATAGGIO"),
                                    ServizioMessaggi::Icona::Errore) != ServizioMessaggi::Risposta::Si)
        return false;
    // The values follow the member order of Cedente. Province and nation are upper-cased because
    // they get no title-casing: " mi " is saved as "MI".
    cedente_sql::Cedente c{m_id,
                           m_ragioneSociale->text().trimmed(),
                           m_via->text().trimmed(),
                           m_citta->text().trimmed(),
                           m_cap->text().trimmed(),
                           m_provincia->text().trimmed().toUpper(),
                           m_nazione->text().trimmed().toUpper(),
                           m_partitaIva->text().trimmed()};
    try {
        // A false result is reported as a change made from another station; the typed values are
        // not written.
        if (!salvataggio_cedente::salva(m_programma.archivio, c)) {
            m_programma.messaggi.avvisa(m_programma.titolo(),
                                        QStringLiteral("I DATI SONO STATI CAMBIATI DA UN'ALTRA POSTAZIONE: "
                                                       "RIAPRIRE LA FINESTRA E RIPETERE."),
                                        ServizioMessaggi::Icona::Avviso);
            return false;
        }
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
        return false;
    }
    // Reached only after a successful write, so the window closes only on success.
    accept();
    return true;
}
