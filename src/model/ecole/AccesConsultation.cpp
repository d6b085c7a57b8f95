#include "model/ecole/AccesConsultation.h"

#include "database/WinNetBase.h"
#include "model/ecole/FonctionnalitesConsult.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Parametres.h"

namespace {

std::shared_ptr<IFenetreMotDePasseConsultation>& Fenetre() {
    static std::shared_ptr<IFenetreMotDePasseConsultation> fenetre;
    return fenetre;
}

bool SlotValide(int slot) {
    return slot >= 0 && slot < NombreSlotsInfosBase;
}

} // namespace

TInfoAccesConsultZeF::TInfoAccesConsultZeF(TBaseUtilisateur* Base, int Mode, const TypeInfoConnexion& Infos)
    : TInfoUtilisateurLogueZeF(Base, Infos), mode_(Mode) {
    AffecterBaseProtegee(false);
}

void TInfoAccesConsultZeF::Actualiser() {
    TInfoUtilisateurLogueZeF::Actualiser();
    const int slot = NumeroAttache();
    switch (mode_) {
    case 1:
        if (SlotValide(slot)) FonctionnalitesConsultCourantes() = InfosBaseDeSlot(slot).DroitsConsultation1;
        break;
    case 2:
        if (SlotValide(slot)) FonctionnalitesConsultCourantes() = InfosBaseDeSlot(slot).DroitsConsultation2;
        break;
    case 3:
        FonctionnalitesConsultCourantes() = FonctionnalitesConsultPreset2();
        break;
    default:
        FonctionnalitesConsultCourantes() = FonctionnalitesConsultPreset1();
        break;
    }
}

void DefinirFenetreMotDePasseConsultation(std::shared_ptr<IFenetreMotDePasseConsultation> f) {
    Fenetre() = std::move(f);
}

int ModeAccesConsultation(int slot, bool illimite) {
    if (illimite) return 3;
    if (!SlotValide(slot)) return -1;
    const TypeInfosBase& infos = InfosBaseDeSlot(slot);
    const TypeMotDePasseConsultation vide{};
    const bool mode1 = !(infos.MotDePasseConsultation1 == vide);
    const bool mode2 = !(infos.MotDePasseConsultation2 == vide);
    if (!mode1 && !mode2) return 0;
    QString texte;
    const std::shared_ptr<IFenetreMotDePasseConsultation> fenetre = Fenetre();
    if (!fenetre || !fenetre->Executer(texte) || texte.isEmpty()) return -1;
    int mode = -1;
    if (mode1 && VerifierMotDePasseConsultation(texte, infos.MotDePasseConsultation1))
        mode = 1;
    else if (mode2 && VerifierMotDePasseConsultation(texte, infos.MotDePasseConsultation2))
        mode = 2;
    // A wrong password waits like the administrator's prompt, so that trying again gains nothing.
    if (mode < 0)
        AttendreApresEchecMotDePasse();
    else
        OublierEchecsMotDePasse();
    return mode;
}

std::shared_ptr<TInfoUtilisateurLogue> AccesConsultation(TBaseUtilisateur& base, bool illimite) {
    const int mode = ModeAccesConsultation(base.Numero(), illimite);
    if (mode < 0 || mode > 3) return CreerUtilisateurLogue(base, 0, false, NiveauNonIdentifie);
    TInfoUtilisateurLogue superviseur(&base, 1);
    TypeInfoConnexion infos;
    superviseur.LireInfos(infos);
    infos.ModeDemande = 5;
    infos.Acces = 2;
    infos.NiveauAcces = NiveauConsultation;
    auto acces = std::make_shared<TInfoAccesConsultZeF>(&base, mode, infos);
    acces->Attacher(base, false);
    return acces;
}

void InstallerAccesConsultation() {
    TServicesBaseProgramme services = ServicesBaseProgramme();
    services.AccesConsultation = [](int slot, bool illimite) {
        if (slot < 0 || slot >= NumeroBaseUtilisateurApplication) return;
        if (const auto base = BasesUtilisateurs().Base(slot)) AccesConsultation(*base, illimite);
    };
    DefinirServicesBaseProgramme(std::move(services));
}
