/*
 * Shows one stay's photo in a modal dialog. apri builds the file path from the data folder and the
 * stay number, warns the operator and returns when no file is there, and otherwise runs Show_foto.
 * Its "Ingrandisci" button opens a modal Ingrandisci_foto over the same file.
 */
#include "photos/Show_foto.h"

#include "common/messaggi.h"
#include "photos/Scorri_foto.h"
#include "photos/foto_veicoli.h"
#include "shell/programma.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

Show_foto::Show_foto(const QString& file, QWidget* genitore) : QDialog(genitore) {
    setWindowTitle(QStringLiteral("Foto Veicolo"));
    auto* foto = new QLabel;
    foto->setObjectName(QStringLiteral("foto"));
    foto->setPixmap(QPixmap(file));
    auto* ingrandisci = new QPushButton(QStringLiteral("Ingrandisci"));
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"));
    // The path is captured by value, so each click builds a fresh enlarged dialog on the stack
    // that lives until the operator closes it.
    connect(ingrandisci, &QPushButton::clicked, this, [this, file] {
        Ingrandisci_foto grande(file, this);
        grande.exec();
    });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(ingrandisci);
    pulsanti->addWidget(chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(foto);
    layout->addLayout(pulsanti);
}

void Show_foto::apri(Programma& programma, qint64 conta, QWidget* genitore) {
    const QString file = foto_veicoli::cartella(programma.cartellaDati) + foto_veicoli::nomeFile(conta);
    if (!QFileInfo::exists(file)) {
        programma.messaggi.avvisa(QStringLiteral("immagine Veicolo"),
                                  QStringLiteral("Attenzione!! Non esiste foto per questo veicolo!!"),
                                  ServizioMessaggi::Icona::Errore);
        return;
    }
    // Runs modally, so apri returns only after the photo is closed.
    Show_foto finestra(file, genitore);
    finestra.exec();
}
