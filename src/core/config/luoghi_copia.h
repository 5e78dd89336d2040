#pragma once

#include <QString>
#include <vector>

// The places of the frame "[Copie di sicurezza]": the removable volumes and
// network mounts, then "Rete" (a folder of choice). A write-protected volume
// is listed too, but only to restore from.
namespace luoghi_copia {

struct Volume {
    QString radice;  // where it is mounted
    bool pronto = true;
    bool soloLettura = false;
    bool radiceDiSistema = false;
};

struct Luogo {
    QString cartella;  // ending with "/"
    bool soloLettura = false;
};

// The volumes worth offering, in the order given: those mounted under /media,
// /mnt or /run/media and ready.
std::vector<Luogo> luoghi(const std::vector<Volume>& volumi);

// The volumes mounted now.
std::vector<Volume> volumiMontati();

}  // namespace luoghi_copia
