// The orders that replace a whole sub-record of the current base's information record by a model
// (a copy of the sub-record with one field changed by a setter): breaks, bounds of the
// multi-calculation criteria, forecast preferences, student management, subject weight limits,
// multi-site parameters, logo and header, week locking, naming of parts and groups, half-board.
#pragma once
#include "model/ecole/CustomOrdres_Parametres.h"

// Copies the model over one field of the current base's record.
template <class M, M TypeInfosBase::*Champ>
class TOrdreModifierChampSurModele : public TOrdreParametreInfosBase {
public:
    explicit TOrdreModifierChampSurModele(const M& Modele) : modele_(Modele) {}
    const M& Modele() const { return modele_; }

protected:
    IResultat Traiter() override {
        Cible().*Champ = modele_;
        return {};
    }

private:
    M modele_;
};

class TOrdreModifierInterClasseSurModele final
    : public TOrdreModifierChampSurModele<TypeInterClasse, &TypeInfosBase::InterClasse> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierPreferencesPrevSurModele final
    : public TOrdreModifierChampSurModele<TypePreferencesPrev, &TypeInfosBase::PreferencesPrev> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierInfosGestionElevesSurModele final
    : public TOrdreModifierChampSurModele<TypeInfosGestionEleves, &TypeInfosBase::InfosGestionEleves> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierInfoPoidsSurModele final
    : public TOrdreModifierChampSurModele<TypeInfoPoids, &TypeInfosBase::InfoPoids> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierParametresSiteSurModele final
    : public TOrdreModifierChampSurModele<TypeParametresSite, &TypeInfosBase::ParametresSite> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierInfosLogoSurModele final
    : public TOrdreModifierChampSurModele<TypeInfosLogo, &TypeInfosBase::InfosLogo> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierNommagePartieSurModele final
    : public TOrdreModifierChampSurModele<TypeNommagePartie, &TypeInfosBase::NommagePartie> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierNommageGroupeSurModele final
    : public TOrdreModifierChampSurModele<TypeNommageGroupe, &TypeInfosBase::NommageGroupe> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

class TOrdreModifierDemiPensionSurModele final
    : public TOrdreModifierChampSurModele<TypeDemiPension, &TypeInfosBase::DemiPension> {
public:
    using TOrdreModifierChampSurModele::TOrdreModifierChampSurModele;
};

// One bound record of the multi-calculation; a criterion outside 1 to 9 changes nothing.
class TOrdreModifierBornesOptionsMultiCalcul final : public TOrdreParametreInfosBase {
public:
    TOrdreModifierBornesOptionsMultiCalcul(const TypeBornesOptionMultiCalcul& Modele, std::int32_t Critere)
        : modele_(Modele), critere_(Critere) {}
    const TypeBornesOptionMultiCalcul& Modele() const { return modele_; }
    std::int32_t CritereOptionsMultiCalcul() const { return critere_; }

protected:
    IResultat Traiter() override;

private:
    TypeBornesOptionMultiCalcul modele_;
    std::int32_t critere_;
};

// ---- Week locking ----

// SemainesVerrouillees := the week set (unchanged).
class TOrdreModifierDomaineVerrouillageSemaines final : public TCustomOrdreModifierParametreTypeDomaine {
public:
    explicit TOrdreModifierDomaineVerrouillageSemaines(const TDomaine& Domaine)
        : TCustomOrdreModifierParametreTypeDomaine(Domaine) {}

protected:
    IResultat Traiter() override;
};

// ClotureAutomatique := the value; switched on, the weeks already over are locked at once.
class TOrdreModifierClotureAutomatiqueSemaines final : public TCustomOrdreModifierParametreBoolean {
public:
    explicit TOrdreModifierClotureAutomatiqueSemaines(bool Valeur)
        : TCustomOrdreModifierParametreBoolean(Valeur) {}

protected:
    IResultat Traiter() override;
};

// Runs the two orders above in turn with the model's fields; their failures are gathered in the
// answer.
class TOrdreModifierVerrouSemainesSurModele final : public TOrdreParametreInfosBase {
public:
    explicit TOrdreModifierVerrouSemainesSurModele(const TypeVerrouSemaines& Modele) : modele_(Modele) {}
    const TypeVerrouSemaines& Modele() const { return modele_; }

protected:
    IResultat Traiter() override;

private:
    TypeVerrouSemaines modele_;
};
