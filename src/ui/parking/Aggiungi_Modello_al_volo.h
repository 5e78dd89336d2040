#pragma once

#include <QDialog>

class QComboBox;

// "Modello/Marca": the brand of a vehicle entered with a function key.
class Aggiungi_Modello_al_volo final : public QDialog {
    Q_OBJECT
  public:
    explicit Aggiungi_Modello_al_volo(const QStringList& marche, QWidget* genitore = nullptr);
    // The brand typed or chosen; "Marca" when closed or left empty.
    QString marca() const;

  private:
    QComboBox* m_marche;
};
