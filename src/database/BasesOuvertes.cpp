#include "database/BasesOuvertes.h"

#include "database/NetBase.h"
#include "database/NetBaseTrans.h"
#include "database/OrdreReseau.h"

#include <QtCore/QFileInfo>
#include <stdexcept>

namespace {

int& BaseCourante() {
    static int numero = 0;
    return numero;
}

void VerifierSlot(int Numero) {
    if (Numero < 0 || Numero >= NombreMaxBases)
        throw std::out_of_range("numéro de base hors des emplacements");
}

} // namespace

TCustomInstanciateurNetBase::~TCustomInstanciateurNetBase() = default;

// ---- The list ----

TListeNetBases::TListeNetBases() = default;

TListeNetBases::~TListeNetBases() {
    LibererTout();
}

TNetBase* TListeNetBases::Element(int Numero) {
    VerifierSlot(Numero);
    if (Existe(Numero)) return bases_[std::size_t(Numero)].get();
    if (!instanciateur_) return nullptr;
    if (bases_.size() < std::size_t(Numero) + 1) bases_.resize(std::size_t(Numero) + 1);
    bases_[std::size_t(Numero)] = instanciateur_->Instancier(Numero);
    if (!bases_[std::size_t(Numero)]) return nullptr;
    int slot = Numero;
    publisher_.PublierEvenement(TypeEvenementListeBase::ELB_AjoutCreation, &slot);
    return bases_[std::size_t(Numero)].get();
}

void TListeNetBases::Liberer(int Numero) {
    if (!Existe(Numero)) return;
    int slot = Numero;
    publisher_.PublierEvenement(TypeEvenementListeBase::ELB_Suppression, &slot);
    // The entry is emptied before the base goes: whatever its destruction calls finds the slot empty.
    std::unique_ptr<TNetBase> base = std::move(bases_[std::size_t(Numero)]);
    base->DetruireDonnees();
    base.reset();
}

int TListeNetBases::NumeroDe(const TNetBase* Base) const {
    if (Base == nullptr) return -1;
    for (std::size_t i = 0; i < bases_.size(); ++i)
        if (bases_[i].get() == Base) return static_cast<int>(i);
    return -1;
}

bool TListeNetBases::Existe(int Numero) const {
    return Numero >= 0 && std::size_t(Numero) < bases_.size() && bases_[std::size_t(Numero)] != nullptr;
}

void TListeNetBases::LibererTout() {
    std::vector<std::unique_ptr<TNetBase>> bases = std::move(bases_);
    bases_.clear();
    for (auto& base : bases)
        if (base) base->DetruireDonnees();
    bases.clear();
}

void TListeNetBases::DefinirInstanciateur(std::shared_ptr<TCustomInstanciateurNetBase> Instanciateur) {
    instanciateur_ = std::move(Instanciateur);
}

TListeNetBases& ListeNetBases() {
    static TListeNetBases liste;
    return liste;
}

// ---- Process-wide routines ----

TNetBase* ObtenirNetBase(int Numero) {
    return ListeNetBases().Element(Numero);
}

TNetBase* NetBaseNumero(int Numero) {
    return ObtenirNetBase(Numero);
}

TNetBase* NetBaseCourante() {
    return NetBaseNumero(NumeroBaseCourante());
}

void LibererBase(int Numero) {
    ListeNetBases().Liberer(Numero);
}

int NumeroDeBase(const TNetBase* Base) {
    return ListeNetBases().NumeroDe(Base);
}

bool BaseExiste(int Numero) {
    return ListeNetBases().Existe(Numero);
}

int NumeroBaseCourante() {
    return BaseCourante();
}

int AffecterBaseCourante(int Numero) {
    VerifierSlot(Numero);
    BaseCourante() = Numero;
    return Numero;
}

void EmpilerCourantsBase() {
    if (BaseExiste(NumeroBaseCourante())) NetBaseCourante()->EmpilerCourants();
}

void DepilerCourantsBase() {
    if (BaseExiste(NumeroBaseCourante())) NetBaseCourante()->DepilerCourants();
}

void InitialiserBasesOuvertes(std::shared_ptr<TCustomInstanciateurNetBase> Instanciateur) {
    ListeNetBases().DefinirInstanciateur(std::move(Instanciateur));
    DefinirTransactionsOrdres(std::make_shared<TTransactionsOrdresBase>());
}

// ---- Copy of the current base ----

IResultat EnregistrerCopieBase(const QString& Fichier, bool Confirmer,
                               const std::function<bool(const QString&)>& Confirmation) {
    if (Confirmer && QFileInfo::exists(Fichier) && Confirmation && !Confirmation(Fichier)) return {};
    if (!BaseExiste(NumeroBaseCourante()))
        return std::make_shared<TErreur>(QStringLiteral("Aucune base ouverte"));
    // The existing file is replaced only once the copy is complete (new file renamed over it), so a
    // failed copy leaves it as it was.
    return NetBaseCourante()->EnregistrerUneCopieSous(Fichier);
}
