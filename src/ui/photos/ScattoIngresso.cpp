/*
 * Stores an entry photo from the latest frame of a SorgenteFotogrammi. salvaImmagine first checks
 * that shooting is switched on, the source is running and a frame exists; salva, which also works
 * on its own, shrinks the frame to 320 x 240 RGB32 and writes it as a BMP named after the stay
 * number.
 */
#include "photos/ScattoIngresso.h"

#include "photos/SorgenteFotogrammi.h"
#include "photos/foto_veicoli.h"

ScattoIngresso::ScattoIngresso(SorgenteFotogrammi& sorgente, QString cartellaDati)
    : m_sorgente(sorgente), m_cartellaDati(std::move(cartellaDati)) {}

ScattoIngresso::Esito ScattoIngresso::salvaImmagine(qint64 conta) {
    // Both are needed: the window flag set through attiva and a running source.
    if (!m_attivo || !m_sorgente.inFunzione()) return Esito::NessunaFoto;
    const QImage fotogramma = m_sorgente.ultimoFotogramma();
    if (fotogramma.isNull()) return Esito::NessunaFoto;
    return salva(m_cartellaDati, conta, fotogramma) ? Esito::Salvata : Esito::Errore;
}

QImage ScattoIngresso::riduci(const QImage& fotogramma) {
    // The aspect ratio is ignored, so the frame is stretched to exactly 320 x 240: a 1280 x 720
    // frame is shrunk 4 times across but only 3 times down.
    return fotogramma.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

bool ScattoIngresso::salva(const QString& cartellaDati, qint64 conta, const QImage& fotogramma) {
    // A stay number of zero or less is refused before the folder is touched.
    if (fotogramma.isNull() || conta <= 0) return false;
    const QString cartella = foto_veicoli::cartella(cartellaDati);
    // If the folder cannot be made ready, nothing is written and the result is false.
    if (!foto_veicoli::preparaCartella(cartella)) return false;
    return riduci(fotogramma).save(cartella + foto_veicoli::nomeFile(conta), "BMP");
}
