#pragma once

#include <QComboBox>

class Database;
class QStringListModel;

// The plate box of the entry panel. It completes from the plate archive as the
// operator types, asking each time for the few plates that start with the text:
// the archive is never loaded whole, so neither opening the window nor its memory
// grows with it. Its drop-down list shows the same plates when it is opened.
class CasellaTarga final : public QComboBox {
    Q_OBJECT
  public:
    // Enough to fill the drop-down twice; the inline completion takes the first.
    static constexpr int kProposte = 30;

    explicit CasellaTarga(Database& archivio, QWidget* genitore = nullptr);

    void showPopup() override;

  private:
    QStringList proposte(const QString& testo) const;

    Database& m_archivio;
    QStringListModel* m_targhe;
};
