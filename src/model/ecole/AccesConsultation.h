// The consultation access of a base: the mode a consultation user gets (from the base's consultation
// passwords), the logged-user object of that access, and the current authorisations it sets.
//
// The consultation password window belongs to the application: it is reached through
// IFenetreMotDePasseConsultation; without one, a base with consultation passwords is refused.
#pragma once
#include "database/BasesUtilisateursZEF.h"

#include <QtCore/QString>
#include <memory>

// The consultation access: the consultation mode (0 no password, 1 and 2 the base's modes, 3
// unrestricted); BaseProtegee is false.
class TInfoAccesConsultZeF : public TInfoUtilisateurLogueZeF {
public:
    TInfoAccesConsultZeF(TBaseUtilisateur* Base, int Mode, const TypeInfoConnexion& Infos);
    int Mode() const { return mode_; }
    // The inherited step, then the current authorisations (FonctionnalitesConsultCourantes): the full
    // consultation record for mode 0, the base's mode 1 or mode 2 record, the unrestricted one for 3.
    void Actualiser() override;

private:
    int mode_;
};

// The window that asks for a consultation password.
class IFenetreMotDePasseConsultation {
public:
    virtual ~IFenetreMotDePasseConsultation() = default;
    // True with the typed text in MotDePasse; false when cancelled.
    virtual bool Executer(QString& MotDePasse) = 0;
};
// Process-wide; nullptr: the window is cancelled.
void DefinirFenetreMotDePasseConsultation(std::shared_ptr<IFenetreMotDePasseConsultation> Fenetre);

// The consultation mode of the base of that slot: 3 when Illimite; 0 when the base has no consultation
// password; otherwise the mode whose password was typed in the window (case counts), -1 when refused.
// A wrong password waits as the administrator's prompt does (AttendreApresEchecMotDePasse).
int ModeAccesConsultation(int Slot, bool Illimite);

// The consultation access of the user base's base: a TInfoAccesConsultZeF logged at level 2 (attached
// without activation), or the refused logged user (level 6) when no mode was granted.
std::shared_ptr<TInfoUtilisateurLogue> AccesConsultation(TBaseUtilisateur& Base, bool Illimite);

// The program's base runs AccesConsultation on its slot's user base after reading in the consultation
// working mode. Keeps every other service; safe to call again.
void InstallerAccesConsultation();
