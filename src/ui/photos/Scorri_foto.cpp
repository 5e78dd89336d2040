/*
 * A dialog browsing the photos of the stays on the board: only stays whose photo file exists are
 * kept, in board order, so m_soggiorni and the strip's rows share one index. Moving in the strip
 * fills the details box, coloured by the stay's kind; Conferma stores the shown stay's number in
 * m_uscita and accepts, and a double click opens Ingrandisci_foto, which rescales the picture on
 * every resize.
 */
#include "photos/Scorri_foto.h"

#include "photos/foto_veicoli.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString coloreDelTipo(GenereSosta g) {
    switch (g) {
        case GenereSosta::Notturno:
            return QStringLiteral("#00008b");
        case GenereSosta::Giornaliero:
            return QStringLiteral("#e0ffff");
        case GenereSosta::Convenzione:
            return QStringLiteral("yellow");
        case GenereSosta::Personalizzato:
            return QStringLiteral("lightgrey");
        default:
            // Any other kind gets no colour, and mostraScelta then sets no style.
            return QString();  // the window's own background
    }
}

}  // namespace

Scorri_foto::Scorri_foto(const QString& cartellaDati, const std::vector<Soggiorno>& tabellone,
                         QWidget* genitore)
    : QDialog(genitore), m_cartella(foto_veicoli::cartella(cartellaDati)) {
    setWindowTitle(QStringLiteral("Foto Veicoli in Garage"));
    m_striscia = new QListWidget;
    m_striscia->setObjectName(QStringLiteral("strisciaFoto"));
    m_striscia->setViewMode(QListView::IconMode);
    m_striscia->setFlow(QListView::LeftToRight);
    m_striscia->setWrapping(false);
    m_striscia->setIconSize(QSize(160, 120));
    m_striscia->setFixedHeight(170);
    m_striscia->setMovement(QListView::Static);
    for (const Soggiorno& s : tabellone) {
        const QString file = m_cartella + foto_veicoli::nomeFile(s.conta);
        // A stay with no photo is skipped before both lists grow, which keeps their indexes
        // aligned.
        if (!QFileInfo::exists(file)) continue;
        m_soggiorni.push_back(s);
        auto* voce =
            new QListWidgetItem(QIcon(QPixmap(file).scaled(160, 120)), foto_veicoli::nomeFile(s.conta));
        m_striscia->addItem(voce);
    }

    m_riquadro = new QGroupBox(QStringLiteral("[Veicolo in Garage]"));
    m_riquadro->setObjectName(QStringLiteral("riquadroVeicolo"));
    m_tipo = new QLabel;
    m_veicolo = new QLabel;
    m_entrata = new QLabel;
    m_targa = new QLabel;
    m_dataFile = new QLabel;
    for (QLabel* l : {m_tipo, m_veicolo, m_entrata, m_targa, m_dataFile}) l->setAutoFillBackground(true);
    m_tipo->setObjectName(QStringLiteral("tipoSosta"));
    m_targa->setObjectName(QStringLiteral("targa"));
    QFont grassetto = m_targa->font();
    grassetto.setBold(true);
    // The plate is bold and 4 points larger than the label's normal font.
    grassetto.setPointSize(grassetto.pointSize() + 4);
    m_targa->setFont(grassetto);
    auto* griglia = new QGridLayout(m_riquadro);
    griglia->setColumnStretch(1, 1);
    const std::pair<const char*, QLabel*> righe[] = {{"Tipo:", m_tipo},
                                                     {"Veicolo:", m_veicolo},
                                                     {"Entrata:", m_entrata},
                                                     {"Targa:", m_targa},
                                                     {"Foto del:", m_dataFile}};
    int r = 0;
    for (const auto& [testo, etichetta] : righe) {
        griglia->addWidget(new QLabel(QString::fromUtf8(testo)), r, 0);
        griglia->addWidget(etichetta, r++, 1);
    }
    m_vuota = new QLabel(QStringLiteral("Nessun veicolo del tabellone ha una foto."));
    m_vuota->setObjectName(QStringLiteral("nessunaFoto"));
    // The notice shows only when no stay on the board has a photo.
    m_vuota->setVisible(m_soggiorni.empty());

    m_conferma = new QPushButton(QStringLiteral("Conferma"));
    m_conferma->setToolTip(QStringLiteral("Avvia l'uscita del veicolo mostrato"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    connect(m_conferma, &QPushButton::clicked, this, [this] {
        const int riga = m_striscia->currentRow();
        // With no current row Conferma does nothing; otherwise the stay's number is kept in
        // m_uscita and the dialog is accepted.
        if (riga < 0) return;
        m_uscita = m_soggiorni.at(static_cast<size_t>(riga)).conta;
        accept();
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_striscia, &QListWidget::currentRowChanged, this, &Scorri_foto::mostraScelta);
    connect(m_striscia, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* voce) {
        // The full-size view reopens the file from the folder and the item's text.
        Ingrandisci_foto grande(m_cartella + voce->text(), this);
        grande.exec();
    });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(
        new QLabel(QStringLiteral("Conferma avvia l'uscita del veicolo mostrato; doppio clic "
                                  "sulla foto per ingrandirla.")));
    pulsanti->addStretch();
    pulsanti->addWidget(m_conferma);
    pulsanti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_striscia);
    layout->addWidget(m_vuota);
    layout->addWidget(m_riquadro);
    layout->addLayout(pulsanti);
    resize(720, 420);
    // Selecting row 0 fills the details through currentRowChanged; the explicit call covers an
    // empty strip, where no signal comes, disabling Conferma and clearing the labels.
    if (!m_soggiorni.empty()) m_striscia->setCurrentRow(0);
    mostraScelta();
}

std::vector<qint64> Scorri_foto::elencate() const {
    // The stay numbers in strip order, only those that have a photo.
    std::vector<qint64> c;
    for (const Soggiorno& s : m_soggiorni) c.push_back(s.conta);
    return c;
}

void Scorri_foto::scegli(int riga) {
    // The details follow through the currentRowChanged connection, not by a direct call.
    m_striscia->setCurrentRow(riga);
}

void Scorri_foto::mostraScelta() {
    const int riga = m_striscia->currentRow();
    m_conferma->setEnabled(riga >= 0);
    if (riga < 0) {
        for (QLabel* l : {m_tipo, m_veicolo, m_entrata, m_targa, m_dataFile}) l->clear();
        return;
    }
    const Soggiorno& s = m_soggiorni.at(static_cast<size_t>(riga));
    // The kind is cut to 14 characters and upper-cased; the vehicle joins trimmed make and model,
    // so " Fiat " and "Panda " give "FIAT PANDA".
    m_tipo->setText(s.tipoSosta.nome().left(14).toUpper());
    m_veicolo->setText((s.marca.trimmed() + QLatin1Char(' ') + s.modello.trimmed()).toUpper());
    m_entrata->setText(s.oraEntrata);
    m_targa->setText(s.targa);
    const QFileInfo file(m_cartella + foto_veicoli::nomeFile(s.conta));
    // The date shown is the photo file's last change, not the stay's entry.
    m_dataFile->setText(file.lastModified().toString(QStringLiteral("dd/MM/yyyy HH.mm")));
    const QString colore = coloreDelTipo(s.tipoSosta.genere);
    // Notturno's background takes white text, the others black; with no colour both styles are
    // emptied, back to the window's own look.
    const QString stile = colore.isEmpty() ? QString()
                                           : QStringLiteral("background: %1; color: %2")
                                                 .arg(colore, s.tipoSosta.genere == GenereSosta::Notturno
                                                                  ? QStringLiteral("white")
                                                                  : QStringLiteral("black"));
    m_tipo->setStyleSheet(stile);
    m_riquadro->setStyleSheet(colore.isEmpty() ? QString()
                                               : QStringLiteral("QGroupBox { background: %1 }").arg(colore));
}

Ingrandisci_foto::Ingrandisci_foto(const QString& file, QWidget* genitore)
    : QDialog(genitore), m_immagine(file) {
    setWindowTitle(QStringLiteral("Foto Ingrandita"));
    m_vista = new QLabel;
    m_vista->setAlignment(Qt::AlignCenter);
    m_vista->setMinimumSize(160, 120);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_vista);
    resize(640, 480);
}

void Ingrandisci_foto::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // Each resize scales from the stored original, keeping its proportions, so repeated resizing
    // loses no quality; a null image leaves the view empty.
    if (!m_immagine.isNull())
        m_vista->setPixmap(m_immagine.scaled(m_vista->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
