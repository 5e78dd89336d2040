/*
 * Builds the "Gestione Targhe" dialog with two tabs. The first holds the plate archive, paged
 * through ModelloArchivioTarghe and editable in place while the checkbox is ticked; the second
 * holds the visits per plate. Each cell edit is saved through a callback to
 * archivio_targhe::salva, and the model takes the new value only when that returns true. Adding
 * and deleting go straight to the archive, then rerun cerca with the current search text, which
 * resets the model and reads again from the first page.
 */
#include "parking/Lista_targhe.h"

#include "archivio/errore_archivio.h"
#include "common/ModelloTabella.h"
#include "common/messaggi.h"
#include "parking/ModelloArchivioTarghe.h"
#include "parking/archivio_targhe.h"
#include "parking/griglie_targhe.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using griglie_targhe::errore;
using griglie_targhe::griglia;
using griglie_targhe::kDestra;

namespace {

// The category cell offers the letters with their names.
class DelegatoCategoria final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor lists each letter together with its name. The model later keeps only the first
    // letter of the chosen text.
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(genitore);
        c->addItems({QStringLiteral("P=Piccola"), QStringLiteral("M=Media"), QStringLiteral("G=Grande"),
                     QStringLiteral("X=Molto Grande"), QStringLiteral("S=Scooter")});
        return c;
    }
    // The whole item text is passed on, for example "G=Grande". ModelloArchivioTarghe::setData
    // then stores just "G".
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& i) const override {
        modello->setData(i, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }
};

}  // namespace

Lista_targhe::Lista_targhe(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Gestione Targhe"));
    auto* pagine = new QTabWidget;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagine);

    // first page: the archive
    auto* archivio = new QWidget;
    auto* la = new QVBoxLayout(archivio);
    auto* rigaCerca = new QHBoxLayout;
    auto* casella = new QLineEdit;
    casella->setObjectName(QStringLiteral("cercaTarga"));
    auto* pulsanteCerca = new QPushButton(QStringLiteral("Cerca"));
    m_quantita = new QLabel;
    m_quantita->setObjectName(QStringLiteral("quantita"));
    auto* modifiche = new QCheckBox(QStringLiteral("Abilita modifiche"));
    modifiche->setObjectName(QStringLiteral("abilitaModifiche"));
    auto* etichetta = new QLabel(QStringLiteral("&Targa:"));
    etichetta->setBuddy(casella);
    rigaCerca->addWidget(etichetta);
    rigaCerca->addWidget(casella);
    rigaCerca->addWidget(pulsanteCerca);
    rigaCerca->addWidget(m_quantita);
    rigaCerca->addStretch();
    rigaCerca->addWidget(modifiche);
    la->addLayout(rigaCerca);
    // The save callback returns true only when salva accepts the entry. A false from salva is
    // reported as a plate already assigned to another vehicle, and an archive error is shown. In
    // both cases false leaves the model's row unchanged.
    m_archivio = new ModelloArchivioTarghe(
        [this](const targhe_sql::VoceArchivio& v) {
            try {
                if (archivio_targhe::salva(m_programma.archivio, v)) return true;
                m_programma.messaggi.avvisa(QStringLiteral("Controllo Doplicato Targa"),
                                            QStringLiteral("Attenzione targa già assegnata ad altro veicolo"),
                                            ServizioMessaggi::Icona::Errore);
            } catch (const ErroreArchivio& e) {
                m_programma.mostraErrore(e);
            }
            return false;
        },
        this);
    m_grigliaArchivio = griglia(m_archivio, "grigliaArchivio");
    // The Id column is hidden, but elimina still reads the id through voce.
    m_grigliaArchivio->setColumnHidden(ModelloArchivioTarghe::Id, true);
    m_grigliaArchivio->setItemDelegateForColumn(ModelloArchivioTarghe::Altro, new DelegatoCategoria(this));
    // Editing starts on a double click or any key press. The model's flags still allow it only
    // while Abilita modifiche is ticked.
    m_grigliaArchivio->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    la->addWidget(m_grigliaArchivio, 1);
    auto* comandi = new QHBoxLayout;
    auto* genera = new QPushButton(QStringLiteral("Genera Elemento"));
    auto* elimina = new QPushButton(QStringLiteral("Elimina"));
    elimina->setObjectName(QStringLiteral("pulsanteElimina"));
    comandi->addWidget(genera);
    comandi->addWidget(elimina);
    comandi->addStretch();
    la->addLayout(comandi);
    pagine->addTab(archivio, QStringLiteral("Targhe"));

    // second page: visits per plate
    auto* pagVisite = new QWidget;
    auto* lv = new QVBoxLayout(pagVisite);
    auto* rigaVisite = new QHBoxLayout;
    auto* casellaVisite = new QLineEdit;
    casellaVisite->setObjectName(QStringLiteral("cercaVisite"));
    auto* pulsanteVisite = new QPushButton(QStringLiteral("Cerca"));
    m_quantitaVisite = new QLabel;
    auto* etichettaVisite = new QLabel(QStringLiteral("&Targa:"));
    etichettaVisite->setBuddy(casellaVisite);
    rigaVisite->addWidget(etichettaVisite);
    rigaVisite->addWidget(casellaVisite);
    rigaVisite->addWidget(pulsanteVisite);
    rigaVisite->addWidget(m_quantitaVisite);
    rigaVisite->addStretch();
    lv->addLayout(rigaVisite);
    using V = targhe_sql::Visite;
    // Each entry pairs a header with the getter for its cell. kDestra marks the visit count
    // column.
    m_visite =
        new ModelloTabella<V>({{QStringLiteral("Marca"), [](const V& v) { return v.marca; }},
                               {QStringLiteral("Modello"), [](const V& v) { return v.modello; }},
                               {QStringLiteral("Targa"), [](const V& v) { return v.targa; }},
                               {QStringLiteral("Visite"), [](const V& v) { return v.pagate; }, kDestra}},
                              this);
    lv->addWidget(griglia(m_visite, "grigliaVisite"), 1);
    pagine->addTab(pagVisite, QStringLiteral("Passaggi"));

    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(chiudi, 0, Qt::AlignRight);

    connect(pulsanteCerca, &QPushButton::clicked, this, [this, casella] { cerca(casella->text()); });
    connect(casella, &QLineEdit::returnPressed, this, [this, casella] { cerca(casella->text()); });
    connect(pulsanteVisite, &QPushButton::clicked, this,
            [this, casellaVisite] { cercaVisite(casellaVisite->text()); });
    connect(casellaVisite, &QLineEdit::returnPressed, this,
            [this, casellaVisite] { cercaVisite(casellaVisite->text()); });
    // The checkbox drives the model directly, and the model's reset makes the views pick up the
    // new flags.
    connect(modifiche, &QCheckBox::toggled, m_archivio, &ModelloArchivioTarghe::impostaModificabile);
    // The new entry takes the search text, trimmed and upper-cased, as its plate, with id 0 and
    // placeholder brand, model and category P. The search then reruns so the entry appears.
    connect(genera, &QPushButton::clicked, this, [this, casella] {
        try {
            archivio_targhe::aggiungi(m_programma.archivio,
                                      {0, casella->text().trimmed().toUpper(), QStringLiteral("Marca"),
                                       QStringLiteral("Modello"), QStringLiteral("P"), QString()});
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
        cerca(casella->text());
    });
    connect(elimina, &QPushButton::clicked, this, [this, casella] {
        // With no current row, voce returns null and nothing is deleted.
        const auto* v = m_archivio->voce(m_grigliaArchivio->currentIndex().row());
        if (!v) return;
        if (m_programma.messaggi.chiedi(m_programma.titolo(),
                                        QStringLiteral("SEI SICURO DI VOLERLA ELIMINARE  ? "),
                                        ServizioMessaggi::Icona::Domanda,
                                        ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
            return;
        try {
            archivio_targhe::elimina(m_programma.archivio, v->id);
        } catch (const ErroreArchivio& e) {
            m_programma.mostraErrore(e);
        }
        cerca(casella->text());
    });
    resize(820, 520);
    // The dialog opens on an empty search.
    cerca(QString());
}

// The count is read first. If that fails, the model gets a reader that returns an empty page,
// which empties the list and ends paging, and the count reads 0.
void Lista_targhe::cerca(const QString& testo) {
    const QString cercato = testo.trimmed();
    qint64 trovate = 0;
    try {
        trovate = targhe_sql::quante(m_programma.archivio, cercato);
    } catch (const ErroreArchivio& e) {
        errore(m_programma, e);
        m_archivio->cerca([](const auto&, int) { return std::vector<targhe_sql::VoceArchivio>{}; });
        m_quantita->setText(QStringLiteral("Qnty 0"));
        return;
    }
    // The reader captures the trimmed text by value and reads each page after the given position.
    // It returns nullopt on an error, which the model treats as the end of the list.
    m_archivio->cerca([this, cercato](const std::optional<targhe_sql::Segno>& dopo,
                                      int quante) -> std::optional<std::vector<targhe_sql::VoceArchivio>> {
        try {
            return targhe_sql::pagina(m_programma.archivio, cercato, dopo, quante);
        } catch (const ErroreArchivio& e) {
            errore(m_programma, e);
            return std::nullopt;
        }
    });
    m_quantita->setText(QStringLiteral("Qnty %1").arg(trovate));
    // a new search starts at its first plate, wherever the last one was scrolled to
    m_grigliaArchivio->scrollToTop();
}

// If the read fails, the previous rows stay and the label counts them.
void Lista_targhe::cercaVisite(const QString& testo) {
    try {
        m_visite->imposta(targhe_sql::visite(m_programma.archivio, testo.trimmed()));
    } catch (const ErroreArchivio& e) {
        errore(m_programma, e);
    }
    m_quantitaVisite->setText(QStringLiteral("Qnty %1").arg(m_visite->rowCount()));
}
