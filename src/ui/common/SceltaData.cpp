/*
 * Implements the date chooser. The calendar, the typed box and the long-form label are kept in
 * step through mostra, and every path that changes the day goes through it. data() answers with
 * the calendar's selection. conferma accepts only while the box holds a readable day; since a
 * valid edit of the box has already moved the calendar there, the two agree on acceptance.
 */
#include "common/SceltaData.h"

#include "common/CasellaImporto.h"
#include "common/PulsantiDialogo.h"
#include "common/date_italiane.h"
#include "common/etichette.h"

#include <QCalendarWidget>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <functional>

namespace {

// Italian names of days and months, for the calendar's headings and the long-form label.
const QLocale kItaliano(QLocale::Italian, QLocale::Italy);

// Enter in the typed box chooses the day typed, not the one of the calendar.
class InvioNellaCasella final : public QObject {
  public:
    InvioNellaCasella(QObject* genitore, std::function<void()> azione)
        : QObject(genitore), m_azione(std::move(azione)) {}

  protected:
    // Returning true consumes the key, so neither the box nor the dialog's default-button handling
    // sees it, and conferma runs once.
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                m_azione();
                return true;
            }
        }
        return QObject::eventFilter(oggetto, evento);
    }

  private:
    std::function<void()> m_azione;
};

}  // namespace

SceltaData::SceltaData(const QDate& iniziale, const QDate& oggi, const QString& titolo, QWidget* genitore)
    : QDialog(genitore), m_oggi(oggi) {
    setWindowTitle(titolo.isEmpty() ? QStringLiteral("Scelta della data") : titolo);
    auto* layout = new QVBoxLayout(this);

    m_calendario = new QCalendarWidget;
    m_calendario->setObjectName(QStringLiteral("calendario"));
    m_calendario->setLocale(kItaliano);
    m_calendario->setFirstDayOfWeek(Qt::Monday);
    m_calendario->setGridVisible(true);
    m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendario->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    if (m_oggi.isValid()) {
        QTextCharFormat evidenza;
        evidenza.setFontWeight(QFont::Bold);
        evidenza.setBackground(QColor(0xff, 0xff, 0x80));
        m_calendario->setDateTextFormat(m_oggi, evidenza);
    }
    auto* etichettaCalendario =
        etichettaPer(QStringLiteral("&Giorno (frecce; Pag Su / Pag Giù: mese)"), m_calendario);
    layout->addWidget(etichettaCalendario);
    layout->addWidget(m_calendario);

    m_casella = new QLineEdit;
    m_casella->setObjectName(QStringLiteral("casellaData"));
    // Ten characters: exactly the length of gg/mm/aaaa.
    m_casella->setMaxLength(10);
    m_casella->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    m_estesa = new QLabel;
    m_estesa->setObjectName(QStringLiteral("dataEstesa"));
    QFont grassetto = m_estesa->font();
    grassetto.setBold(true);
    m_estesa->setFont(grassetto);
    auto* campi = new QFormLayout;
    campi->addRow(etichettaPer(QStringLiteral("&Data (gg/mm/aaaa):"), m_casella), m_casella);
    campi->addRow(m_estesa);
    layout->addLayout(campi);

    PulsantiConfermaChiudi pulsanti = pulsantiConfermaChiudi(this);
    // the day shown in yellow in the calendar
    auto* adOggi =
        new QPushButton(m_oggi.isValid() ? QStringLiteral("&Oggi %1").arg(date_italiane::formatoData(m_oggi))
                                         : QStringLiteral("&Oggi"));
    adOggi->setObjectName(QStringLiteral("pulsanteOggi"));
    adOggi->setAutoDefault(false);
    adOggi->setEnabled(m_oggi.isValid());
    // Index 0 puts Oggi before the stretch, at the row's left edge, apart from Conferma and
    // Chiudi.
    pulsanti.riga->insertWidget(0, adOggi);
    layout->addLayout(pulsanti.riga);

    connect(adOggi, &QPushButton::clicked, this, [this] {
        mostra(m_oggi);
        m_calendario->setFocus();
    });
    connect(pulsanti.conferma, &QPushButton::clicked, this, &SceltaData::conferma);
    connect(m_calendario, &QCalendarWidget::selectionChanged, this,
            [this] { mostra(m_calendario->selectedDate()); });
    // activated comes from a double click or from Enter on the calendar, and the day is chosen at
    // once.
    connect(m_calendario, &QCalendarWidget::activated, this, [this](const QDate& data) {
        mostra(data);
        accept();
    });
    // textEdited fires only on typing, not on the setText in mostra, so filling the box never
    // loops back here.
    connect(m_casella, &QLineEdit::textEdited, this, &SceltaData::daCasella);
    m_casella->installEventFilter(new InvioNellaCasella(this, [this] { conferma(); }));

    setMinimumWidth(360);
    impostaComportamentoCaselle(this);
    // With both dates invalid, mostra does nothing: the box stays empty and Conferma refuses until
    // a day is typed or picked.
    mostra(iniziale.isValid() ? iniziale : m_oggi);
    m_calendario->setFocus();
}

QDate SceltaData::data() const {
    return m_calendario->selectedDate();
}

void SceltaData::mostra(const QDate& data) {
    if (!data.isValid()) return;
    // Set only when different: setSelectedDate raises selectionChanged, which calls mostra again,
    // and the now-equal date ends that second call here.
    if (m_calendario->selectedDate() != data) m_calendario->setSelectedDate(data);
    // Not rewritten while the operator types in it; otherwise a half-typed day that already reads
    // as valid would be replaced by its formatted form under the cursor.
    if (!m_casella->hasFocus()) m_casella->setText(date_italiane::formatoData(data));
    m_estesa->setText(kItaliano.toString(data, QStringLiteral("dddd d MMMM yyyy")));
    // Clears the red style left by an earlier invalid entry.
    m_estesa->setStyleSheet(QString());
}

// The typed day moves the calendar as soon as it is a real one.
void SceltaData::daCasella() {
    if (const auto data = date_italiane::leggiData(m_casella->text())) {
        mostra(*data);
        return;
    }
    m_estesa->setText(QStringLiteral("Data non valida: scriverla gg/mm/aaaa"));
    m_estesa->setStyleSheet(QStringLiteral("color: #c00000;"));
}

// A box left with no real day in it is not taken for the calendar's day.
void SceltaData::conferma() {
    // Checks the box, not the calendar, which still holds the last valid day; an unreadable box
    // shows the error and selects its text for retyping.
    if (!date_italiane::leggiData(m_casella->text())) {
        daCasella();
        m_casella->setFocus();
        m_casella->selectAll();
        return;
    }
    accept();
}

std::optional<QDate> SceltaData::scegli(QWidget* genitore, const QDate& iniziale, const QDate& oggi,
                                        const QString& titolo) {
    SceltaData dialogo(iniziale, oggi, titolo, genitore);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.data();
}
