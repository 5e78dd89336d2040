#pragma once

#include <QImage>
#include <QString>

class SorgenteFotogrammi;

// The photo at each entry: while the webcam window is open, the latest frame
// of its preview is stored as the new stay's photo.
class ScattoIngresso {
  public:
    ScattoIngresso(SorgenteFotogrammi& sorgente, QString cartellaDati);

    SorgenteFotogrammi& sorgente() { return m_sorgente; }
    const QString& cartellaDati() const { return m_cartellaDati; }
    // The webcam window's state: entries are photographed only while it is open.
    void attiva(bool si) { m_attivo = si; }
    bool attivo() const { return m_attivo; }

    enum class Esito { NessunaFoto, Salvata, Errore };
    // The stay's photo from the latest frame: none (and no waiting) with the window
    // closed or no frame yet; Errore when the file could not be written. The entry
    // goes on whatever the outcome.
    Esito salvaImmagine(qint64 conta);

    // 320 x 240 from `fotogramma`, stored as the photo of `conta` (replacing an
    // earlier one); the folder is made when missing.
    static bool salva(const QString& cartellaDati, qint64 conta, const QImage& fotogramma);
    static QImage riduci(const QImage& fotogramma);

  private:
    SorgenteFotogrammi& m_sorgente;
    QString m_cartellaDati;
    bool m_attivo = false;
};
