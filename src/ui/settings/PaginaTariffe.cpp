/*
 * Builds the prices page of the options as four group boxes in a two-column grid: the price boxes
 * by vehicle category with their buttons, the rule switches, the auxiliary hourly tariffs and the
 * read-only holidays. The rule switches write to the settings as soon as they change, while the
 * price boxes reach the archive only through `salva`. `carica` fills the boxes from the stored
 * price list and reloads both grids. `listinoInModifica` turns the boxes back into a `Listino`,
 * and `tariffarioInModifica` puts it in place of the stored one, so the simulator and the preview
 * can work on prices that are not yet saved.
 */
#include "settings/PaginaTariffe.h"

#include "common/etichette.h"

#include "archivio/errore_archivio.h"
#include "common/CasellaImporto.h"
#include "common/DelegatoImporto.h"
#include "common/DelegatoMaiuscole.h"
#include "common/messaggi.h"
#include "config/impostazioni.h"
#include "parking/Simula_Tariffa.h"
#include "parking/parcheggio_sql.h"
#include "parking/prezzi_ricalcolati.h"
#include "settings/Anteprima_Listino.h"
#include "settings/ModelloTariffeAusiliarie.h"
#include "settings/impostazioni_archivio.h"
#include "settings/impostazioni_tariffe_sql.h"
#include "shell/programma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace sql = impostazioni_tariffe_sql;

namespace {

// The holidays grid: read only.
class ModelloFestivita final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;
    // Swaps all rows inside a model reset, so an attached view drops every old row and index
    // before it reads the new ones.
    void imposta(std::vector<tariffe::Festa> righe) {
        beginResetModel();
        m_righe = std::move(righe);
        endResetModel();
    }
    // The holidays form a flat table: only the invisible root has rows, and a valid parent index
    // gets none.
    int rowCount(const QModelIndex& g = {}) const override { return g.isValid() ? 0 : int(m_righe.size()); }
    int columnCount(const QModelIndex& g = {}) const override { return g.isValid() ? 0 : 5; }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        // Only the display role is served. A row past the end gives an empty value rather than
        // reading outside the vector.
        if (ruolo != Qt::DisplayRole || i.row() >= int(m_righe.size())) return {};
        const auto& f = m_righe[size_t(i.row())];
        switch (i.column()) {
            case 0:
                return f.giorno;
            case 1:
                return f.mese;
            case 2:
                return f.descrizione;
            case 3:
                // The holiday flag is shown as text rather than as a check box.
                return f.festiva ? QStringLiteral("Sì") : QStringLiteral("No");
            case 4:
                // The id column is hidden by `creaFestivita` and is never shown to the operator.
                return f.id;
        }
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override {
        if (o != Qt::Horizontal || ruolo != Qt::DisplayRole) return {};
        // Titles follow the column order of `data`. A section outside 0..4 gets an empty value,
        // not an array read.
        static const char* kIntestazioni[] = {"Giorno", "Mese", "Descrizione", "Festivo", "Id"};
        return s >= 0 && s < 5 ? QString::fromLatin1(kIntestazioni[s]) : QVariant();
    }

  private:
    std::vector<tariffe::Festa> m_righe;
};

// The validator accepts only digits and spaces, and it also accepts an empty text. Such boxes are
// read through `numeroDi`.
QLineEdit* casellaNumerica(const char* nome) {
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), c));
    c->setMaximumWidth(70);
    return c;
}

// Spaces are dropped before conversion, so "1 20" reads as 120. An empty text, or one too long for
// an int, gives 0, so reading these boxes never fails.
int numeroDi(const QLineEdit* c) {
    return QString(c->text()).remove(QLatin1Char(' ')).toInt();
}

// `lettera` keys `m_prezzi` and the price list's categories, and `nome` appears in the row labels
// and in the invalid-box message.
struct Categoria {
    const char* lettera;
    const char* nome;
    const char* colore;  // of the hourly boxes
};

// The order of these six entries sets the rows of the price grid and the order in which
// `listinoInModifica` checks the boxes. The letters must also match the categories stored in the
// price list that `carica` looks up.
const Categoria kCategorie[] = {
    {"P", "Auto Piccole (P)", "white"}, {"M", "Auto Medie (M)", "white"},
    {"G", "Auto Grandi (G)", "white"},  {"X", "Auto Molto Grandi (X)", "white"},
    {"S", "Scooter (S)", "#ccffcc"},    {"C", "Moto (C)", "#ffd0e0"},
};

}  // namespace

// The layout puts the prices top left, the rules top right, the auxiliary tariffs bottom left and
// the holidays bottom right, with the left column taking three fifths of the width. `carica` runs
// last because it fills boxes and models that the `crea…` calls create.
PaginaTariffe::PaginaTariffe(Programma& programma, QWidget* genitore)
    : QWidget(genitore), m_programma(programma) {
    impostaComportamentoCaselle(this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(creaPrezzi(), 0, 0);
    layout->addWidget(creaInterruttori(), 0, 1);
    layout->addWidget(creaAusiliarie(), 1, 0);
    layout->addWidget(creaFestivita(), 1, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    carica();
}

// The colour is pasted into the style sheet as it stands, so callers can append another
// declaration. For example "#00008b; color: white" gives a dark background with white text. Every
// box turns yellow with black text while it has the focus.
CasellaImporto* PaginaTariffe::casella(const QString& nome, const QString& colore) {
    auto* c = new CasellaImporto;
    c->setObjectName(nome);
    c->setMaximumWidth(90);
    c->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; } QLineEdit:focus { background: #ffff80; color: black; }")
            .arg(colore));
    return c;
}

// Row 0 holds the four column titles in columns 1..4, and each category fills one row from 1 to 6.
// The following rows are traced from `riga`: 7 holds the daily and night boxes, 8 the holiday cost
// and fraction, 9 the tolerance, 10 the receipt copies, and 11 the buttons across all five
// columns.
QWidget* PaginaTariffe::creaPrezzi() {
    auto* gruppo = new QGroupBox(QStringLiteral("Prezzi"));
    auto* griglia = new QGridLayout(gruppo);
    const char* colonne[] = {"1° Ora", "Ore Succ.", "Giornaliero", "Notturno"};
    for (int c = 0; c < 4; ++c) griglia->addWidget(new QLabel(QString::fromUtf8(colonne[c])), 0, c + 1);
    int riga = 1;
    for (const Categoria& cat : kCategorie) {
        const QString l = QString::fromLatin1(cat.lettera);
        const QString colore = QString::fromLatin1(cat.colore);
        // The array order is first hour, further hours, day, night. Both `carica` and
        // `listinoInModifica` index it by that order, and object names such as "primaOra_P" carry
        // the category letter.
        m_prezzi[l] = {casella(QStringLiteral("primaOra_") + l, colore),
                       casella(QStringLiteral("oreSuccessive_") + l, colore),
                       casella(QStringLiteral("giorno_") + l, QStringLiteral("#e0ffff")),
                       casella(QStringLiteral("notte_") + l, QStringLiteral("#00008b; color: white"))};
        const QString nome = QString::fromLatin1(cat.nome);
        griglia->addWidget(etichettaPer(nome, m_prezzi[l][0]), riga, 0);
        for (int c = 0; c < 4; ++c) {
            nominaCasella(m_prezzi[l][size_t(c)], nome, QString::fromUtf8(colonne[c]));
            griglia->addWidget(m_prezzi[l][size_t(c)], riga, c + 1);
        }
        ++riga;
    }
    // The general daily and night boxes share their colours with the matching per-category
    // columns.
    m_giornaliero = casella(QStringLiteral("costoGiornaliero"), QStringLiteral("#e0ffff"));
    m_notturno = casella(QStringLiteral("costoNotturno"), QStringLiteral("#00008b; color: white"));
    m_festivo = casella(QStringLiteral("costoFestivo"), QStringLiteral("#c00000; color: yellow"));
    m_tolleranza = casellaNumerica("tolleranza");
    m_tolleranzaAutomatica = new QCheckBox(QStringLiteral("Tolleranza Automatica"));
    m_tolleranzaAutomatica->setObjectName(QStringLiteral("tolleranzaAutomatica"));
    m_frazionamento = casellaNumerica("frazionamento");
    m_copieIngresso = casellaNumerica("copieIngresso");
    m_copieUscita = casellaNumerica("copieUscita");
    griglia->addWidget(etichettaPer(QStringLiteral("Giornaliero"), m_giornaliero), riga, 0);
    griglia->addWidget(m_giornaliero, riga, 1);
    griglia->addWidget(etichettaPer(QStringLiteral("Notturno"), m_notturno), riga, 2);
    griglia->addWidget(m_notturno, riga, 3);
    ++riga;
    griglia->addWidget(etichettaPer(QStringLiteral("Costo Festivo"), m_festivo), riga, 0);
    griglia->addWidget(m_festivo, riga, 1);
    griglia->addWidget(etichettaPer(QStringLiteral("Frazionamento"), m_frazionamento), riga, 2);
    griglia->addWidget(m_frazionamento, riga, 3);
    ++riga;
    griglia->addWidget(etichettaPer(QStringLiteral("Tolleranza in Uscita in Min."), m_tolleranza), riga, 0);
    griglia->addWidget(m_tolleranza, riga, 1);
    // The automatic-tolerance check box spans columns 2 and 3 of the tolerance row.
    griglia->addWidget(m_tolleranzaAutomatica, riga, 2, 1, 2);
    ++riga;
    griglia->addWidget(etichettaPer(QStringLiteral("N. copie stampe ric. iniziale"), m_copieIngresso), riga,
                       0);
    griglia->addWidget(m_copieIngresso, riga, 1);
    griglia->addWidget(etichettaPer(QStringLiteral("N. copie stampe ric. finale"), m_copieUscita), riga, 2);
    griglia->addWidget(m_copieUscita, riga, 3);
    ++riga;
    auto* pulsanti = new QHBoxLayout;
    auto* salva = new QPushButton(QStringLiteral("Salva"));
    salva->setObjectName(QStringLiteral("pulsanteSalvaPrezzi"));
    auto* convenzioni = new QPushButton(QStringLiteral("Convenzioni"));
    convenzioni->setObjectName(QStringLiteral("pulsanteConvenzioni"));
    auto* simula = new QPushButton(QStringLiteral("Simula Tariffa"));
    simula->setObjectName(QStringLiteral("pulsanteSimula"));
    auto* anteprima = new QPushButton(QStringLiteral("Anteprima Modifica"));
    anteprima->setObjectName(QStringLiteral("pulsanteAnteprima"));
    anteprima->setToolTip(
        QStringLiteral("Cosa avrebbero fatto pagare i nuovi prezzi alle soste degli ultimi 30 giorni"));
    pulsanti->addWidget(salva);
    pulsanti->addWidget(anteprima);
    pulsanti->addWidget(simula);
    pulsanti->addWidget(convenzioni);
    pulsanti->addStretch();
    griglia->addLayout(pulsanti, riga, 0, 1, 5);
    connect(salva, &QPushButton::clicked, this, &PaginaTariffe::salva);
    connect(convenzioni, &QPushButton::clicked, this, &PaginaTariffe::convenzioniRichieste);
    connect(simula, &QPushButton::clicked, this, &PaginaTariffe::simula);
    connect(anteprima, &QPushButton::clicked, this, &PaginaTariffe::anteprima);
    // Enter in a box moves to the next one; saving is the button's alone
    for (QPushButton* p : {salva, anteprima, simula, convenzioni}) p->setAutoDefault(false);
    // This runs after every box has been added, because `findChildren` only finds widgets already
    // reparented into the group through its layout.
    for (QLineEdit* c : gruppo->findChildren<QLineEdit*>()) invioPassaAvanti(c);
    return gruppo;
}

// Each control in this group writes its own setting as soon as it changes. The "Salva" button and
// the price list are not involved.
QWidget* PaginaTariffe::creaInterruttori() {
    const Impostazioni& imp = m_programma.impostazioni;
    auto* gruppo = new QGroupBox(QStringLiteral("Regole"));
    auto* layout = new QVBoxLayout(gruppo);
    // Each check box starts from the stored value of its key and writes that key back on every
    // toggle.
    const auto spunta = [&](const char* testo, const char* nome, const ChiaveSiNo& chiave) {
        auto* c = new QCheckBox(QString::fromUtf8(testo));
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(imp.leggi(chiave));
        connect(c, &QCheckBox::toggled, this,
                [this, &chiave](bool v) { m_programma.impostazioni.scrivi(chiave, v); });
        layout->addWidget(c);
        return c;
    };
    spunta("Ignora Tolleranza I° Ora", "ignoraTolleranza", chiavi::Scelta_Tolleranza_si_no);
    spunta("Usa per il Notturno gli stessi prezzi del Giornaliero", "notteComeGiorno", chiavi::Uguale);
    spunta("Controlla Festivi", "controllaFestivi", chiavi::Festivi_SI_NO);

    // hours after which an hourly stay is offered as daily (0: never)
    auto* rigaOre = new QHBoxLayout;
    auto* cambio = new QCheckBox(QStringLiteral("Orario in Giornaliero dopo ore:"));
    cambio->setObjectName(QStringLiteral("cambioInGiornaliero"));
    auto* oreCambio = casellaNumerica("oreCambio");
    // A stored 0 means never: the box starts unchecked and empty. A stored 5 starts checked with
    // "5".
    const int ore = imp.leggi(chiavi::ore_cambio_parcheggio_orario_in_giornaliero);
    cambio->setChecked(ore > 0);
    oreCambio->setText(ore > 0 ? QString::number(ore) : QString());
    // One writer serves both the check box and the hours box. Clearing the check box stores 0
    // whatever the hours say, and an empty hours box while checked also stores 0, so the next load
    // shows it unchecked.
    const auto salvaOre = [this, cambio, oreCambio] {
        m_programma.impostazioni.scrivi(chiavi::ore_cambio_parcheggio_orario_in_giornaliero,
                                        cambio->isChecked() ? numeroDi(oreCambio) : 0);
    };
    connect(cambio, &QCheckBox::toggled, this, salvaOre);
    connect(oreCambio, &QLineEdit::editingFinished, this, salvaOre);
    rigaOre->addWidget(cambio);
    rigaOre->addWidget(oreCambio);
    rigaOre->addStretch();
    layout->addLayout(rigaOre);

    auto* rigaSforo = new QHBoxLayout;
    auto* sforo = new QCheckBox(QStringLiteral("Attiva Sforam."));
    sforo->setObjectName(QStringLiteral("attivaSforamento"));
    sforo->setChecked(imp.leggi(chiavi::sforamento_attivo));
    connect(sforo, &QCheckBox::toggled, this,
            [this](bool v) { m_programma.impostazioni.scrivi(chiavi::sforamento_attivo, v); });
    auto* oreSforo = casellaNumerica("oreSforamento");
    oreSforo->setText(QString::number(valoreNumerico(imp.leggi(chiavi::quanto_sforo))));
    connect(oreSforo, &QLineEdit::editingFinished, this, [this, oreSforo] {
        // hours written with ".00", read back as a clock duration
        m_programma.impostazioni.scrivi(chiavi::quanto_sforo,
                                        QString::number(numeroDi(oreSforo)) + QStringLiteral(".00"));
    });
    rigaSforo->addWidget(sforo);
    rigaSforo->addWidget(etichettaPer(QStringLiteral("Sforamento"), oreSforo));
    rigaSforo->addWidget(oreSforo);
    rigaSforo->addStretch();
    layout->addLayout(rigaSforo);

    auto* rigaNotte = new QHBoxLayout;
    auto* fineNotte = new QComboBox;
    fineNotte->setObjectName(QStringLiteral("fineNotte"));
    // There are thirteen choices, "00:00" to "12:00". A stored value that matches none of them
    // leaves the first item selected, because the combo box is not editable.
    for (int h = 0; h <= 12; ++h) fineNotte->addItem(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
    fineNotte->setCurrentText(imp.leggi(chiavi::notturno_limite_sforo));
    auto* oreMassime = casellaNumerica("limiteMax");
    oreMassime->setText(QString::number(imp.leggi(chiavi::limite_max)));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("pulsanteOkNotte"));
    // Neither the end of night nor the hour limit is saved when edited; both are written only when
    // "OK" is pressed.
    connect(ok, &QPushButton::clicked, this, [this, fineNotte, oreMassime] {
        m_programma.impostazioni.scrivi(chiavi::notturno_limite_sforo, fineNotte->currentText());
        m_programma.impostazioni.scrivi(chiavi::limite_max, numeroDi(oreMassime));
    });
    rigaNotte->addWidget(etichettaPer(QStringLiteral("Fine notte"), fineNotte));
    rigaNotte->addWidget(fineNotte);
    rigaNotte->addWidget(etichettaPer(QStringLiteral("Ore sforo"), oreMassime));
    rigaNotte->addWidget(oreMassime);
    rigaNotte->addWidget(ok);
    rigaNotte->addStretch();
    layout->addLayout(rigaNotte);

    auto* rigaSpeciale = new QHBoxLayout;
    auto* speciale = new QCheckBox(QStringLiteral("Riduzione su Speciale"));
    speciale->setObjectName(QStringLiteral("riduzioneSpeciale"));
    auto* cifra = new CasellaImporto;
    cifra->setObjectName(QStringLiteral("cifraSpeciale"));
    cifra->setMaximumWidth(90);
    cifra->setText(imp.leggi(chiavi::cifra_speciale));
    speciale->setChecked(imp.leggi(chiavi::Speciale_attivo));
    // The amount can be edited only while the reduction is off, matching the toggle handler below.
    cifra->setReadOnly(speciale->isChecked());
    connect(speciale, &QCheckBox::toggled, this, [this, cifra](bool attiva) {
        // ticking locks and saves the amount; clearing empties, unlocks and saves it empty
        if (!attiva) cifra->clear();
        cifra->setReadOnly(attiva);
        m_programma.impostazioni.scrivi(chiavi::Speciale_attivo, attiva);
        m_programma.impostazioni.scrivi(chiavi::cifra_speciale, cifra->text());
    });
    rigaSpeciale->addWidget(speciale);
    rigaSpeciale->addWidget(cifra);
    rigaSpeciale->addStretch();
    layout->addLayout(rigaSpeciale);
    layout->addStretch();
    return gruppo;
}

QWidget* PaginaTariffe::creaAusiliarie() {
    auto* gruppo = new QGroupBox(QStringLiteral("[Tariffe Orarie Ausiliari]"));
    auto* layout = new QVBoxLayout(gruppo);
    // The model calls this to save one edited tariff straight to the archive. An archive error is
    // shown to the operator and turned into `false` for the model.
    m_ausiliarie = new ModelloTariffeAusiliarie(
        [this](const TariffaAusiliaria& t) {
            try {
                impostazioni_archivio::salvaTariffaAusiliaria(m_programma.archivio, t);
                return true;
            } catch (const ErroreArchivio& e) {
                m_programma.mostraErrore(e);
                return false;
            }
        },
        this);
    m_grigliaAusiliarie = new QTableView;
    m_grigliaAusiliarie->setObjectName(QStringLiteral("grigliaAusiliarie"));
    m_grigliaAusiliarie->setModel(m_ausiliarie);
    m_grigliaAusiliarie->verticalHeader()->hide();
    // The id column stays hidden and the active column is only wide enough for its mark, while the
    // description takes the spare width.
    m_grigliaAusiliarie->setColumnHidden(ModelloTariffeAusiliarie::Id, true);
    m_grigliaAusiliarie->setColumnWidth(ModelloTariffeAusiliarie::Attivo, 24);
    m_grigliaAusiliarie->horizontalHeader()->setSectionResizeMode(ModelloTariffeAusiliarie::Descrizione,
                                                                  QHeaderView::Stretch);
    m_grigliaAusiliarie->setSelectionBehavior(QAbstractItemView::SelectRows);
    // An edit opens on a double click or on any key. The "Modifica" box below passes its state to
    // the model through `impostaModificabile`.
    m_grigliaAusiliarie->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    auto* importi = new DelegatoImporto(this);
    m_grigliaAusiliarie->setItemDelegateForColumn(ModelloTariffeAusiliarie::PrimaOra, importi);
    m_grigliaAusiliarie->setItemDelegateForColumn(ModelloTariffeAusiliarie::OraSuccessiva, importi);
    auto* maiuscole = new DelegatoMaiuscole(this);
    for (int c : {int(ModelloTariffeAusiliarie::Descrizione), int(ModelloTariffeAusiliarie::Tasto),
                  int(ModelloTariffeAusiliarie::Lettera)})
        m_grigliaAusiliarie->setItemDelegateForColumn(c, maiuscole);
    auto* modifica = new QCheckBox(QStringLiteral("Modifica"));
    modifica->setObjectName(QStringLiteral("modificaAusiliarie"));
    // While editing is on, single cells can be selected, so one value can be edited at a time.
    // Otherwise whole rows are selected.
    connect(modifica, &QCheckBox::toggled, this, [this](bool si) {
        m_ausiliarie->impostaModificabile(si);
        m_grigliaAusiliarie->setSelectionBehavior(si ? QAbstractItemView::SelectItems
                                                     : QAbstractItemView::SelectRows);
    });
    // A click on the active column flips that row through the model, and this handler does not
    // check the "Modifica" box.
    connect(m_grigliaAusiliarie, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == ModelloTariffeAusiliarie::Attivo) m_ausiliarie->invertiAttivo(i.row());
    });
    layout->addWidget(m_grigliaAusiliarie);
    layout->addWidget(modifica);
    return gruppo;
}

// The holidays come from `sql::festivita` and are shown read only, with the id column hidden and
// the description stretched.
QWidget* PaginaTariffe::creaFestivita() {
    auto* gruppo = new QGroupBox(QStringLiteral("F e s t i v i t à"));
    auto* layout = new QVBoxLayout(gruppo);
    m_grigliaFeste = new QTableView;
    m_grigliaFeste->setObjectName(QStringLiteral("grigliaFestivita"));
    m_grigliaFeste->setModel(new ModelloFestivita(this));
    m_grigliaFeste->verticalHeader()->hide();
    m_grigliaFeste->setColumnHidden(4, true);
    m_grigliaFeste->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grigliaFeste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grigliaFeste->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grigliaFeste);
    return gruppo;
}

void PaginaTariffe::caricaAusiliarieEFeste() {
    m_ausiliarie->imposta(parcheggio_sql::tariffeAusiliarie(m_programma.archivio));
    // The cast holds because the holidays grid only ever gets the `ModelloFestivita` set in
    // `creaFestivita`. Both grids must therefore exist before this runs.
    static_cast<ModelloFestivita*>(m_grigliaFeste->model())->imposta(sql::festivita(m_programma.archivio));
}

// `m_trovato` records whether a stored price list exists. When none does, the boxes keep whatever
// they held, and `salva` later refuses to save. An archive error from the list or from either grid
// shows a notice. The exit copy count comes from the settings and sits outside the `try`, so it is
// filled even after an error.
void PaginaTariffe::carica() {
    try {
        const auto listino = parcheggio_sql::listino(m_programma.archivio);
        m_trovato = listino.has_value();
        if (listino) {
            m_codice = listino->codice;
            for (auto& [lettera, caselle] : m_prezzi) {
                // Every category letter in `kCategorie` is looked up in the stored list, and its
                // four prices go into the four boxes in array order.
                const PrezziCategoria p = listino->categorie.at(lettera);
                caselle[0]->impostaImporto(p.primaOra);
                caselle[1]->impostaImporto(p.oreSuccessive);
                caselle[2]->impostaImporto(p.giorno);
                caselle[3]->impostaImporto(p.notte);
            }
            m_giornaliero->impostaImporto(listino->giornaliero);
            m_notturno->impostaImporto(listino->notturno);
            m_festivo->impostaImporto(listino->festivo);
            m_tolleranza->setText(QString::number(listino->tolleranza));
            m_tolleranzaAutomatica->setChecked(listino->tolleranzaAttiva);
            m_frazionamento->setText(QString::number(listino->frazionamento));
            m_copieIngresso->setText(QString::number(listino->copieIngresso));
        }
        caricaAusiliarieEFeste();
    } catch (const ErroreArchivio&) {
        m_programma.messaggi.avvisa(QStringLiteral("SCADENZE"),
                                    QStringLiteral("NESSUNA OPERAZIONE EFFETTUATA!"),
                                    ServizioMessaggi::Icona::Informazione);
    }
    m_copieUscita->setText(QString::number(m_programma.impostazioni.leggi(chiavi::N_Ricevute_Uscita)));
}

// Checks the boxes in grid order and stops at the first one without a valid amount. With `avvisa`
// set, it names that box and its text and moves the focus there. The whole-number boxes cannot
// fail and read as 0 when empty. The code comes from the last `carica`, so the result replaces
// that same stored list.
std::optional<Listino> PaginaTariffe::listinoInModifica(bool avvisa) {
    Listino nuovo;
    // Writes the amount through `destinazione` only when the box parses. Otherwise it returns
    // false, so the caller can stop at once.
    const auto leggi = [this, avvisa](CasellaImporto* casella, const QString& nome, Importo* destinazione) {
        const auto valore = casella->importo();
        if (valore) {
            *destinazione = *valore;
            return true;
        }
        if (!avvisa) return false;
        m_programma.messaggi.avvisa(m_programma.titolo(),
                                    QStringLiteral("ATTENZIONE!! VALORE NON VALIDO IN \"%1\": \"%2\"\n"
                                                   "NESSUN PREZZO E' STATO SALVATO.")
                                        .arg(nome, casella->text()),
                                    ServizioMessaggi::Icona::Errore);
        casella->setFocus();
        return false;
    };
    const char* colonne[] = {"1° Ora", "Ore Succ.", "Giornaliero", "Notturno"};
    for (const Categoria& cat : kCategorie) {
        const QString l = QString::fromLatin1(cat.lettera);
        PrezziCategoria& p = nuovo.categorie[l];
        Importo* campi[] = {&p.primaOra, &p.oreSuccessive, &p.giorno, &p.notte};
        for (int c = 0; c < 4; ++c) {
            const QString nome =
                QString::fromLatin1(cat.nome) + QLatin1Char(' ') + QString::fromUtf8(colonne[c]);
            // The name in the message joins the category name and the column title, for example
            // "Moto (C) Notturno".
            if (!leggi(m_prezzi[l][size_t(c)], nome, campi[c])) return std::nullopt;
        }
    }
    // The `||` stops at the first general box that fails, so at most one warning is shown.
    if (!leggi(m_giornaliero, QStringLiteral("Giornaliero"), &nuovo.giornaliero) ||
        !leggi(m_notturno, QStringLiteral("Notturno"), &nuovo.notturno) ||
        !leggi(m_festivo, QStringLiteral("Costo Festivo"), &nuovo.festivo))
        return std::nullopt;
    nuovo.tolleranza = numeroDi(m_tolleranza);
    nuovo.tolleranzaAttiva = m_tolleranzaAutomatica->isChecked();
    nuovo.frazionamento = numeroDi(m_frazionamento);
    nuovo.copieIngresso = numeroDi(m_copieIngresso);
    nuovo.codice = m_codice;
    return nuovo;
}

// Reads the boxes silently and returns nothing on an invalid box. Otherwise it takes the current
// tariff from `prezzi_ricalcolati`, which may itself be empty, and puts the unsaved list in place
// of its stored one.
std::optional<ricalcolo::Tariffario> PaginaTariffe::tariffarioInModifica() {
    const auto listino = listinoInModifica(false);
    if (!listino) return std::nullopt;
    try {
        auto tariffario = prezzi_ricalcolati::tariffarioAttuale(m_programma);
        if (tariffario) tariffario->listino = *listino;
        return tariffario;
    } catch (const ErroreArchivio&) {
        return std::nullopt;  // the simulator says it has no prices; saving reports the error
    }
}

// Keeps one simulator window. `WA_DeleteOnClose` destroys it on close and the `QPointer` then
// turns null, so the next call builds a new one.
Simula_Tariffa* PaginaTariffe::simula() {
    if (!m_simulatore) {
        m_simulatore = new Simula_Tariffa(
            m_programma, [this] { return tariffarioInModifica(); }, this);
        m_simulatore->setAttribute(Qt::WA_DeleteOnClose);
        // the amount follows the prices as they are typed
        for (QLineEdit* c : findChildren<QLineEdit*>())
            connect(c, &QLineEdit::textChanged, m_simulatore.data(), &Simula_Tariffa::prezziCambiati);
        connect(m_tolleranzaAutomatica, &QCheckBox::toggled, m_simulatore.data(), &Simula_Tariffa::prezziCambiati);
    } else {
        m_simulatore->prezziCambiati();  // conventions may have been edited meanwhile
    }
    m_simulatore->show();
    m_simulatore->raise();
    m_simulatore->activateWindow();
    return m_simulatore;
}

// The first read is there for its warning, which names an invalid box. If the read succeeds but
// the tariff is still missing, either there is no stored tariff or the archive failed, and both
// cases get the empty-table message. An empty result from `calcola` ends the method with no
// window.
void PaginaTariffe::anteprima() {
    if (!listinoInModifica(true)) return;
    const auto tariffario = tariffarioInModifica();
    if (!tariffario) {
        m_programma.messaggi.avvisa(
            m_programma.titolo(),
            QStringLiteral("ATTENZIONE!! LA TABELLA DEI PREZZI E' VUOTA: NESSUNA ANTEPRIMA DA MOSTRARE."),
            ServizioMessaggi::Icona::Errore);
        return;
    }
    try {
        const auto esito = Anteprima_Listino::calcola(m_programma, *tariffario, this);
        if (!esito) return;
        Anteprima_Listino finestra(*esito, this);
        finestra.exec();
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(m_programma.titolo(), e.testoCompleto(), ServizioMessaggi::Icona::Errore);
    }
}

// The confirmation defaults to No. Without a stored price list there is nothing for `salvaListino`
// to update under `m_codice`, so nothing is written.
void PaginaTariffe::salva() {
    if (m_programma.messaggi.chiedi(m_programma.titolo(), QStringLiteral("CONFERMI IL SALVATAGGO? "),
                                    ServizioMessaggi::Icona::Errore,
                                    ServizioMessaggi::Risposta::No) != ServizioMessaggi::Risposta::Si)
        return;
    if (!m_trovato) {
        m_programma.messaggi.avvisa(
            m_programma.titolo(),
            QStringLiteral("ATTENZIONE!! LA TABELLA DEI PREZZI E' VUOTA: NESSUN PREZZO E' STATO SALVATO."),
            ServizioMessaggi::Icona::Errore);
        return;
    }
    // every field is checked first: either all prices are saved or none
    const auto letto = listinoInModifica(true);
    if (!letto) return;
    const Listino& nuovo = *letto;
    try {
        impostazioni_archivio::salvaListino(m_programma.archivio, m_codice, nuovo);
    } catch (const ErroreArchivio& e) {
        m_programma.messaggi.avvisa(
            m_programma.titolo(),
            QStringLiteral("ATTENZIONE!! I PREZZI NON SONO STATI SALVATI.\n") + e.testoCompleto(),
            ServizioMessaggi::Icona::Errore);
        return;
    }
    // The exit receipt copies live in the settings rather than in the price list. They are written
    // only after the archive save succeeds, and the page is then reloaded from what was stored.
    m_programma.impostazioni.scrivi(chiavi::N_Ricevute_Uscita, numeroDi(m_copieUscita));
    carica();
}
