/*
 * A dialog listing the photo folder's files in a table model, with a row of extension filters and,
 * for the current row, the picture and the stay it belongs to. Choosing a filter calls elenca,
 * which rereads the folder and replaces the model's rows; a change of current row calls scegli,
 * which clears and refills the preview and the twelve captions. The stay comes from the file name
 * through foto_veicoli::contaDaNome and is then read from the archive; when there is no number or
 * no stay, only the picture shows.
 */
#include "photos/Driver_per_cancellare.h"

#include "archivio/errore_archivio.h"
#include "common/date_italiane.h"
#include "common/griglia.h"
#include "parking/uscite_sql.h"
#include "photos/foto_veicoli.h"
#include "shell/programma.h"
#include "shell/routine_condivise.h"

#include <QButtonGroup>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The order must match the texts array in scegli, which writes the i-th text to the i-th caption;
// didascalia looks captions up by these exact strings.
const char* const kEtichette[] = {
    "Tipo:",   "Veicolo:", "Entrata:", "Uscita:",    "Durata:",       "Importo:",
    "Uscito:", "Pagato:",  "Targa:",   "Categoria:", "Data entrata:", "Data pagamento:"};

// the file kinds the list can show; the photos are "Bmp"
const char* const kFiltri[] = {"All", "Mp3", "Mid", "Wav", "Exe", "Txt",
                               "Bmp", "Jpg", "Gif", "Png", "Avi", "Zip"};

}  // namespace

Driver_per_cancellare::Driver_per_cancellare(Programma& programma, QWidget* genitore)
    : QDialog(genitore), m_programma(programma) {
    setWindowTitle(QStringLiteral("Cancella Foto Veicoli"));
    using F = FileFoto;
    using Colonna = ModelloTabella<F>::Colonna;
    const auto destra = Qt::AlignRight | Qt::AlignVCenter;
    // The byte column groups digits the Italian way, so 1234567 shows as "1.234.567".
    m_modello = new ModelloTabella<F>(
        {Colonna{QStringLiteral("N."), [](const F& f) { return f.numero; }, destra},
         Colonna{QStringLiteral("File"), [](const F& f) { return f.nome; }},
         Colonna{QStringLiteral("Byte"),
                 [](const F& f) { return QLocale(QLocale::Italian, QLocale::Italy).toString(f.byte); },
                 destra},
         Colonna{QStringLiteral("Data"),
                 [](const F& f) { return f.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }}},
        this);
    const QString cartella = foto_veicoli::cartella(programma.cartellaDati);
    m_elenco = grigliaDiLettura(m_modello, "elencoFoto", 1);
    auto* filtri = new QHBoxLayout;
    auto* gruppo = new QButtonGroup(this);
    for (const char* estensione : kFiltri) {
        auto* scelta = new QRadioButton(QString::fromLatin1(estensione));
        scelta->setObjectName(QStringLiteral("filtro") + QString::fromLatin1(estensione));
        const QString filtro = qstrcmp(estensione, "All") == 0
                                   ? QStringLiteral("*.*")
                                   : QStringLiteral("*.") + QString::fromLatin1(estensione).toLower();
        connect(scelta, &QRadioButton::toggled, this, [this, filtro](bool si) {
            if (si) elenca(filtro);
        });
        gruppo->addButton(scelta);
        filtri->addWidget(scelta);
        // Checking "Bmp" inside the loop, after its connect, already runs elenca("*.bmp") during
        // construction, while m_foto is still null; this is why elenca tests m_foto before calling
        // scegli.
        if (qstrcmp(estensione, "Bmp") == 0) scelta->setChecked(true);
    }
    filtri->addStretch();
    // Clicks and arrow keys both change the current row and so refill the preview.
    connect(m_elenco->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { scegli(i.row()); });

    m_foto = new QLabel;
    m_foto->setObjectName(QStringLiteral("foto"));
    m_foto->setFixedSize(320, 240);
    m_foto->setAlignment(Qt::AlignCenter);
    m_foto->setFrameShape(QFrame::Box);
    auto* modulo = new QFormLayout;
    for (const char* e : kEtichette) {
        auto* l = new QLabel;
        modulo->addRow(QString::fromUtf8(e), l);
        // The label text is kept beside its caption as the key didascalia searches.
        m_didascalie.emplace_back(QString::fromUtf8(e), l);
    }
    auto* cartellaEtichetta = new QLabel(QDir::toNativeSeparators(cartella));
    cartellaEtichetta->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* destraColonna = new QVBoxLayout;
    destraColonna->addWidget(m_foto);
    destraColonna->addLayout(modulo);
    destraColonna->addStretch();
    auto* centro = new QHBoxLayout;
    centro->addWidget(m_elenco, 1);
    centro->addLayout(destraColonna);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cartellaEtichetta);
    layout->addLayout(filtri);
    layout->addLayout(centro);
    resize(900, 600);
}

void Driver_per_cancellare::elenca(const QString& filtro) {
    std::vector<FileFoto> file;
    const QString cartella = foto_veicoli::cartella(m_programma.cartellaDati);
    // Files only, sorted by name, numbered from 1 in that order.
    for (const QFileInfo& i : QDir(cartella).entryInfoList({filtro}, QDir::Files, QDir::Name))
        file.push_back({static_cast<int>(file.size()) + 1, i.fileName(), i.size(), i.lastModified()});
    m_modello->imposta(std::move(file));
    // Number, size and date are fitted to their contents after each reload; the name column is
    // not.
    for (int c : {0, 2, 3}) m_elenco->resizeColumnToContents(c);
    // The new list has no current row, so scegli(-1) empties the preview and the captions.
    if (m_foto) scegli(-1);
}

QString Driver_per_cancellare::didascalia(const QString& etichetta) const {
    // A linear search by the exact label, such as "Targa:"; an unknown label gives an empty
    // string.
    for (const auto& [e, l] : m_didascalie)
        if (e == etichetta) return l->text();
    return QString();
}

void Driver_per_cancellare::scegli(int riga) {
    // The view is moved only when called directly; from currentRowChanged the row already matches,
    // so no new signal follows.
    if (m_elenco->currentIndex().row() != riga) m_elenco->setCurrentIndex(m_modello->index(riga, 0));
    // Everything is cleared first, so a file with no stay does not keep the previous stay's
    // captions.
    for (auto& [e, l] : m_didascalie) l->clear();
    m_foto->clear();
    const FileFoto* f = m_modello->riga(riga);
    if (!f) return;
    // The picture is scaled into the 320 x 240 box, keeping its proportions.
    m_foto->setPixmap(QPixmap(foto_veicoli::cartella(m_programma.cartellaDati) + f->nome)
                          .scaled(m_foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    const auto conta = foto_veicoli::contaDaNome(f->nome);
    // A name with no stay number shows the picture only.
    if (!conta) return;
    std::optional<Soggiorno> s;
    // On an archive error the message is shown and the captions stay empty.
    try {
        s = uscite_sql::soggiorno(m_programma.archivio, *conta);
    } catch (const ErroreArchivio& e) {
        m_programma.mostraErrore(e);
    }
    if (!s) return;
    // The dot is markup that the label shows as rich text, green for Sì and red for No.
    const auto siNo = [](bool si) {
        return si ? QStringLiteral("<span style='color:green'>●</span> Sì")
                  : QStringLiteral("<span style='color:red'>●</span> No");
    };
    // In the same order as kEtichette. The payment date stays empty when it is not a valid date.
    const QString testi[] = {
        s->tipoSosta.nome(),
        s->veicolo().toUpper(),
        s->oraEntrata,
        s->oraUscita,
        s->tempo,
        s->costoTotale().formatoMigliaia(),
        siNo(s->uscito),
        siNo(s->pagato),
        s->targa,
        descrivi_categoria_fissa(s->tipo),
        date_italiane::formatoData(s->data),
        s->dataPagamento.isValid() ? date_italiane::formatoData(s->dataPagamento) : QString()};
    for (size_t i = 0; i < m_didascalie.size(); ++i) m_didascalie[i].second->setText(testi[i]);
}
