#pragma once

#include "common/ModelloTabella.h"

#include <QDateTime>
#include <QDialog>

struct Programma;
class QLabel;
class QTableView;

// The list of the photo folder's pictures ("Cancella Foto Veicoli"): each
// file with its size and date, and for the one chosen the picture and the stay
// it belongs to. It deletes nothing: the retention setting does.
class Driver_per_cancellare final : public QDialog {
    Q_OBJECT
  public:
    struct FileFoto {
        int numero = 0;
        QString nome;
        qint64 byte = 0;
        QDateTime data;
    };

    explicit Driver_per_cancellare(Programma& programma, QWidget* genitore = nullptr);

    // The folder's files matching `filtro` ("*.bmp", "*.*").
    void elenca(const QString& filtro);
    void scegli(int riga);
    // The stay's captions, by label, as shown for the chosen file.
    QString didascalia(const QString& etichetta) const;

  private:
    Programma& m_programma;
    ModelloTabella<FileFoto>* m_modello;
    QTableView* m_elenco;
    QLabel* m_foto = nullptr;
    std::vector<std::pair<QString, QLabel*>> m_didascalie;
};
