#include "core/Resultat.h"

#include <stdexcept>

namespace {

void AjouterDescendants(const IResultats& sousResultats, IResultats& tous) {
    for (const IResultat& r : sousResultats) {
        tous.push_back(r);
        AjouterDescendants(r->Resultats(), tous);
    }
}

} // namespace

TResultat::~TResultat() = default;

QString TResultat::GetMessage() const {
    return {};
}
bool TResultat::EstErreur() const {
    return false;
}
bool TResultat::EstAnnulation() const {
    return false;
}

void TResultat::Declencher() const {
    IResultat moi = std::const_pointer_cast<TResultat>(weak_from_this().lock());
    if (EstAnnulation()) {
        if (moi) throw EResultatAnnulation(std::move(moi));
        throw EResultatAnnulation(GetMessage());
    }
    if (moi) throw EResultat(std::move(moi));
    throw EResultat(GetMessage());
}

IResultats TResultat::TousLesResultats() const {
    IResultats tous;
    AjouterDescendants(SousResultats, tous);
    return tous;
}

bool TResultat::Contient(const TResultat* cible) const {
    if (this == cible) return true;
    for (const IResultat& r : SousResultats)
        if (r->Contient(cible)) return true;
    return false;
}

void TResultat::AjouterResultat(const IResultat& resultat) {
    if (!resultat) return;
    // A cycle would never be freed and would make TousLesResultats endless.
    if (resultat->Contient(this))
        throw std::invalid_argument(
            "TResultat::AjouterResultat: un résultat ne peut pas contenir son parent");
    SousResultats.push_back(resultat);
}

void TResultat::AjouterA(const IResultat& parent) {
    if (!parent) return;
    IResultat moi = weak_from_this().lock();
    if (!moi) throw std::logic_error("TResultat::AjouterA: le résultat n'est pas détenu par un IResultat");
    parent->AjouterResultat(moi);
}

QString TErreur::GetMessage() const {
    return Message;
}
bool TErreur::EstErreur() const {
    return true;
}

bool TErreurAnnulation::EstAnnulation() const {
    return true;
}

EResultat::EResultat(IResultat resultat) : Resultat_(std::move(resultat)) {
    if (Resultat_) setMessage(Resultat_->GetMessage());
}

EResultat::EResultat(const QString& message) : ExceptionZef(message) {}

void CumulerErreur(const IResultat& sousResultat, IResultat& cumul, const QString& message) {
    if (!sousResultat) return;
    if (!cumul) cumul = std::make_shared<TErreur>(message);
    cumul->AjouterResultat(sousResultat);
}

void CumulerErreur(const IResultat& sousResultat, IResultat& cumul, const std::function<QString()>& message) {
    if (!sousResultat) return;
    if (!cumul) cumul = std::make_shared<TErreur>(message ? message() : QString());
    cumul->AjouterResultat(sousResultat);
}

IResultat Erreur(const QString& texte) {
    return std::make_shared<TErreur>(texte);
}
